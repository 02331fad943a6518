# Every dependency is a Debian package with a CMake config file, except SQLite (CMake's own
# FindSQLite3) and libsndfile (pkg-config). scripts/deps.sh installs them.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
if(NOT EMSCRIPTEN)
  find_package(SDL2_image CONFIG REQUIRED)  # screenshots (native only)
endif()
# The web build links SDL's libraries statically, under their -static target names.
foreach(sdl SDL2::SDL2 SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${sdl} AND TARGET ${sdl}-static)
    add_library(${sdl} ALIAS ${sdl}-static)
  endif()
endforeach()
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)  # tools/soundcut: WAV files
endif()

if(INKBLADE_TESTS)
  find_package(GTest CONFIG REQUIRED)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)  # tools/check_generators.py
endif()
