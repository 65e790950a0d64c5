# Writes the offline worker from its template: the list of files to keep for offline play and a
# version that changes whenever any of them does. Beside it, shipped.txt names every file to ship
# (those and the worker), one a line, for scripts/web --dist.
#   cmake -DTEMPLATE=worker.js -DOUT=build/worker.js -DFILES="a;b" -DICONS=folder -P StampWorker.cmake
file(GLOB icons ${ICONS}/*.png)
set(hashes "")
set(names "")
set(shipped "worker.js\n")
get_filename_component(folder ${OUT} DIRECTORY)
foreach(path ${FILES} ${icons})
  file(SHA256 ${path} hash)
  string(APPEND hashes ${hash})
  file(RELATIVE_PATH name ${folder} ${path})
  string(APPEND names "  \"${name}\",\n")
  string(APPEND shipped "${name}\n")
endforeach()
file(SHA256 ${TEMPLATE} hash)  # a change to the worker itself is a new version too
string(SHA256 version "${hashes}${hash}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILE_LIST "${names}")
configure_file(${TEMPLATE} ${OUT}.tmp @ONLY)
file(RENAME ${OUT}.tmp ${OUT})
file(WRITE ${folder}/shipped.txt.tmp "${shipped}")
file(RENAME ${folder}/shipped.txt.tmp ${folder}/shipped.txt)
