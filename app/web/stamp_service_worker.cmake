# Writes the service worker with the page's version: a digest of every file
# it keeps, so that any change to the page makes a new worker.
#   cmake -DPAGE_DIR=... -DTEMPLATE=... -P stamp_service_worker.cmake
set(digests "")
foreach(file index.html quorvel.js quorvel.wasm quorvel.data quorvel.webmanifest icon.svg icon-256.png icon-512.png)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${file}:${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 QV_PAGE_VERSION)
configure_file("${TEMPLATE}" "${PAGE_DIR}/service_worker.js" @ONLY)
