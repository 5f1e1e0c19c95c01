# Debian's Bullet ships a CMake config; Recast/Detour ship pkg-config and CMake files.
# Both are optional for the build of the core engine and required where physics or
# navigation code is compiled (platform/physics, platform/navigation).
find_package(Bullet QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(BULLET_PC QUIET IMPORTED_TARGET bullet)
  pkg_check_modules(RECAST_PC QUIET IMPORTED_TARGET recastnavigation)
endif()
