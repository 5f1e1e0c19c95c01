# Bullet (physics) and Recast/Detour (navigation) from Debian's packages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE
  ${DetourTileCache_LIBRARY} ${DetourCrowd_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})
