# The Debian package: `cpack -G DEB` in the build folder makes
# koyo_<version>_<arch>.deb with everything `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME koyo)
set(CPACK_PACKAGE_VENDOR Quillory)
set(CPACK_PACKAGE_CONTACT "Quillory <koyo@quillory.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Diary that shows the same day of three years (百葉記)")
set(CPACK_PACKAGE_DESCRIPTION
    "KOYO is a personal diary with a Japanese user interface. For one date it shows,
one row above the other, what was written on that month and day this year and in
the two years before; only this year's row is editable. It keeps weather and
feeling marks, the holidays of Japan, birthdays with an age line, date stamps,
short sentences, previous versions and verified scheduled backups. koyo-cli
reads, writes, exports and backs up the same diaries from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillory.invalid/koyo")
# Dependencies from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation, fonts-noto-color-emoji, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6 | ibus")
set(CPACK_GENERATOR DEB)
include(CPack)
