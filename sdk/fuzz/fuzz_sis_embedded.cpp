// The check of an @ line's file: the input is taken as the embedded SIS, once alone and once
// packed into a package as makesis packs it, with the UID of its own first four bytes (so that
// the check reaches its header) and with another one.

#include "pkgfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const std::uint32_t own = sdk::LeReader(bytes).u32At(0).value_or(0);
    for (const std::uint32_t uid : {own, own ^ 1u}) {
        const auto space = sdk::embeddedSisSpace(
            bytes.first(std::min<qsizetype>(bytes.size(), sdk::kSisHeaderBytes)), uid);
        const QByteArray script =
            "#{\"A\"},(0x1),1,0,0\n@\"e.sis\",(" + QByteArray::number(uid) + ")\n";
        const auto package = sdk::parsePkg(script);
        if (!package)
            __builtin_trap();
        MemoryOutput out;
        const common::Failure f =
            sdk::writeSis(*package, {{sdk::SisSource{QString(), bytes.toByteArray()}}}, out);
        // Packed, the file gets the same verdict, and the package installs what it says.
        if (bool(f) == bool(space))
            __builtin_trap();
        if (!f) {
            checkChecksum(out.bytes());
            if (sdk::LeReader(out.bytes()).u32At(80) != *space)
                __builtin_trap();
        }
    }
    return 0;
}
