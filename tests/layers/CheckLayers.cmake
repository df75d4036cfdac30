# The layering check: run as `cmake -DROOT=<source folder> -P CheckLayers.cmake`.
# Fails when a file includes a folder above its own layer, or when a folder of
# the core library includes a Qt header. A folder may include itself and any
# folder listed before it on its side; the Qt side may use every core folder.
# tests/, fuzz/, bench/ and tools/ may include anything.

# The core, lowest first: the foundation (base, file, text, calendar) owns no
# application vocabulary; cli is the top of the core side.
set(core_layers base file text calendar framework store options document features cli)
# The Qt side on top of the core, lowest first (printmodule, svgmodule: the
# print and SVG modules, which hold Qt's printing and SVG renderer alone).
set(qt_layers printmodule svgmodule qtframework app)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source folder>")
endif()

set(allowed)
set(failures)

function(check_folder folder rank_list qt_allowed)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${ROOT}"
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "^Q[A-Za-z]*(/|$)" OR header MATCHES "^Qt[A-Za-z]*/")
        if(NOT qt_allowed)
          list(APPEND failures "${source}: a core file includes Qt <${header}>")
        endif()
        continue()
      endif()
      if(NOT header MATCHES "^([A-Za-z_]+)/")
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" target "${header}")
      list(FIND all_folders "${target}" known)
      if(known EQUAL -1)
        continue()
      endif()
      list(FIND rank_list "${target}" rank)
      if(rank EQUAL -1)
        list(APPEND failures "${source}: includes ${header} from a folder above its layer")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(all_folders ${core_layers} ${qt_layers})
set(below)
foreach(folder IN LISTS core_layers)
  list(APPEND below ${folder})
  check_folder(${folder} "${below}" FALSE)
endforeach()
foreach(folder IN LISTS qt_layers)
  list(APPEND below ${folder})
  check_folder(${folder} "${below}" TRUE)
endforeach()

# Every folder with code belongs to a layer (or is exempt), so a new folder
# cannot escape the check.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
foreach(entry IN LISTS entries)
  if(NOT IS_DIRECTORY "${ROOT}/${entry}" OR entry MATCHES "^(tests|fuzz|bench|tools|build.*|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE code LIST_DIRECTORIES false "${ROOT}/${entry}/*.h" "${ROOT}/${entry}/*.cpp")
  list(FIND all_folders "${entry}" known)
  if(code AND known EQUAL -1)
    list(APPEND failures "${entry}/: a folder with code that has no layer in CheckLayers.cmake")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
message(STATUS "Layering holds")
