# The Debian package, built by `cpack -G DEB` in any build folder (scripts/package makes a Release
# build with Debian's flags for it). It always installs under /usr, whatever prefix the build was
# configured with; the desktop entries get their paths at install time, so they follow.

set(PICTOR_PACKAGE_MAINTAINER "Series 60 Pictor developers <maintainers@series60pictor.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictor)
set(CPACK_PACKAGE_VENDOR "Series 60 Pictor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PICTOR_PACKAGE_MAINTAINER})
# Install into a staging folder through DESTDIR, so that the install rules know they are staging
# and leave the desktop's databases alone; dpkg's triggers update those on the user's machine.
# With DESTDIR, CPack installs under CPACK_INSTALL_PREFIX.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "icon wizard and AIF editor for Series 60 phones")
# CPack puts the summary in front and indents each line; an empty line becomes " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Desktop tools for the application icons of Symbian OS 6.1 phones with the
Series 60 interface.

pictor is a five-page wizard that gives an installed application new menu
and program icons, makes their transparency masks, previews them on the
phone's screens and builds a SIS installation file with a new AIF file.

Vellum edits the UIDs, MIME text, captions and icons of AIF files.

Also included: bmconv, genaif and makesis, which write real MBM, AIF and SIS
files without the Symbian SDK; mbmview, a viewer for MBM files; and a
thumbnailer that shows MBM and AIF files by their pictures in file managers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The open action (Vellum's icons file), the narrow faces the wizard's layout is made for, and
# Qt's own texts in the language the programs speak.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-urw-base35, qt6-translations-l10n")
# The desktops' Bluetooth send tools, one of which the wizard starts to send the installation
# file to the phone (bluetooth-sendto is in gnome-bluetooth-sendto), and BlueZ's OBEX service
# that they push it through.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-bluetooth-sendto | bluedevil | blueman, bluez-obexd")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
