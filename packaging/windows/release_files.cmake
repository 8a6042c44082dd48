# cmake -DFOLDER=DIR -DZIP=NAME -DSETUP=NAME -DMANIFESTS=DIR -DTEMPLATES=DIR -DVERSION=V
#       -DPUBLISHER=... -DHOMEPAGE=URL -DDOWNLOAD_URL=URL -P release_files.cmake
# What is published beside the zip and the setup program in FOLDER: SHA256SUMS (as sha256sum
# writes it, so that `sha256sum -c SHA256SUMS` checks both), and the manifests of the package
# managers filled with the version, the hashes and the addresses the files will have
# (DOWNLOAD_URL/NAME): winget's three files in MANIFESTS/winget and scoop's in MANIFESTS/scoop.
file(SHA256 ${FOLDER}/${ZIP} RF_ZIP_SHA256)
file(SHA256 ${FOLDER}/${SETUP} RF_SETUP_SHA256)
file(WRITE ${FOLDER}/SHA256SUMS "${RF_SETUP_SHA256}  ${SETUP}\n${RF_ZIP_SHA256}  ${ZIP}\n")

string(TOUPPER ${RF_SETUP_SHA256} RF_SETUP_SHA256_UPPER)
set(RF_ZIP_URL ${DOWNLOAD_URL}/${ZIP})
set(RF_SETUP_URL ${DOWNLOAD_URL}/${SETUP})
string(REGEX REPLACE "\\.zip$" "" RF_ZIP_FOLDER ${ZIP})
set(RF_VERSION ${VERSION})
set(RF_PUBLISHER ${PUBLISHER})
set(RF_HOMEPAGE ${HOMEPAGE})

file(REMOVE_RECURSE ${MANIFESTS})
foreach(name Runeface.Runeface.yaml Runeface.Runeface.installer.yaml Runeface.Runeface.locale.ko-KR.yaml)
  configure_file(${TEMPLATES}/winget/${name}.in ${MANIFESTS}/winget/${name} @ONLY)
endforeach()
configure_file(${TEMPLATES}/scoop/runeface.json.in ${MANIFESTS}/scoop/runeface.json @ONLY)
