# Writes the offline worker from its template: the list of files to keep for offline play, the
# songs (kept once the page has fetched them) and a version that changes whenever any of them
# does. Beside it, shipped.txt names every file to ship (those and the worker), one a line, for
# scripts/web --dist.
# The page is written first, from its template, with the program's and the data's sizes for its
# loading bar.
#   cmake -DTEMPLATE=worker.js -DOUT=build/worker.js -DPAGE=shell/index.html -DFILES="a;b" -DSONGS="c;d"
#         -DICONS=folder -P StampWorker.cmake
file(GLOB icons ${ICONS}/*.png)
set(hashes "")
set(shipped "worker.js\n")
get_filename_component(folder ${OUT} DIRECTORY)
file(SIZE ${folder}/pobbin.wasm WASM_BYTES)
file(SIZE ${folder}/pobbin.data DATA_BYTES)
configure_file(${PAGE} ${folder}/index.html.tmp @ONLY)
file(RENAME ${folder}/index.html.tmp ${folder}/index.html)

# The worker's list of the paths, as JavaScript strings, into list_var; each path is also hashed
# into the version and named in shipped.txt.
macro(list_files list_var)
  set(${list_var} "")
  foreach(path ${ARGN})
    file(SHA256 ${path} hash)
    string(APPEND hashes ${hash})
    file(RELATIVE_PATH name ${folder} ${path})
    string(APPEND ${list_var} "  \"${name}\",\n")
    string(APPEND shipped "${name}\n")
  endforeach()
endmacro()
list_files(FILE_LIST ${FILES} ${icons})
list_files(SONG_LIST ${SONGS})

file(SHA256 ${TEMPLATE} hash)  # a change to the worker itself is a new version too
string(SHA256 version "${hashes}${hash}")
string(SUBSTRING ${version} 0 16 VERSION)
configure_file(${TEMPLATE} ${OUT}.tmp @ONLY)
file(RENAME ${OUT}.tmp ${OUT})
file(WRITE ${folder}/shipped.txt.tmp "${shipped}")
file(RENAME ${folder}/shipped.txt.tmp ${folder}/shipped.txt)
