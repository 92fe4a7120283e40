# Writes the page's service worker from its template: the files it keeps,
# and as its version a digest of their contents, so that every change of the
# page makes a new worker.
#     cmake -DPAGE_DIR=<page> -DTEMPLATE=<web/orvex-worker.js> "-DFILES=a;b" -P PageWorker.cmake
set(digests "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 ORVEX_PAGE_VERSION)
list(JOIN quoted ", " ORVEX_PAGE_FILES)
configure_file(${TEMPLATE} ${PAGE_DIR}/orvex-worker.js @ONLY)
