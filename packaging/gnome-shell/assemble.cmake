# Writes one format of the extension into OUT: the shared body between that format's head and
# tail, and its metadata. Run with -DFORMAT=legacy|module -DSOURCE=... -DOUT=... -DUUID=...
# -DVERSION=...
if(FORMAT STREQUAL "legacy")
  set(MORVANE_SHELL_VERSIONS "\"43\", \"44\"")
else()
  set(MORVANE_SHELL_VERSIONS "\"45\", \"46\", \"47\", \"48\"")
endif()
set(MORVANE_SHELL_EXTENSION_UUID ${UUID})
set(MORVANE_SHELL_EXTENSION_VERSION ${VERSION})
file(MAKE_DIRECTORY ${OUT})
file(READ ${SOURCE}/${FORMAT}-head.js head)
file(READ ${SOURCE}/service.js body)
file(READ ${SOURCE}/${FORMAT}-tail.js tail)
file(WRITE ${OUT}/extension.js "${head}${body}${tail}")
configure_file(${SOURCE}/metadata.json.in ${OUT}/metadata.json @ONLY)
