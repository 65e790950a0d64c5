# The songs: each data/music/*.song is rendered at build time through FluidSynth with a General MIDI
# SoundFont into ${CMAKE_BINARY_DIR}/data/music/<name>.ogg (generated data, installed beside the
# scores), where the game looks for it. Without
# FluidSynth, the Vorbis encoder or the SoundFont the game builds and plays without music.
set(POBBIN_SOUNDFONT "/usr/share/sounds/sf2/TimGM6mb.sf2" CACHE FILEPATH "General MIDI SoundFont the songs are rendered with")
set(POBBIN_MUSIC_DIR "${CMAKE_BINARY_DIR}/data/music")
target_compile_definitions(pobbin_game PUBLIC POBBIN_MUSIC_BUILD_DIR="${POBBIN_MUSIC_DIR}")

if(PkgConfig_FOUND)
  pkg_check_modules(MUSIC_RENDER IMPORTED_TARGET fluidsynth vorbisenc vorbis ogg)
endif()
if(MUSIC_RENDER_FOUND AND EXISTS "${POBBIN_SOUNDFONT}")
  # Storage for its atomic writes (a cut song must never pass for a rendered one); Log is what Storage reports through.
  add_executable(render_music ${CMAKE_SOURCE_DIR}/tools/render_music.cpp ${CMAKE_SOURCE_DIR}/platform/Storage.cpp
                              ${CMAKE_SOURCE_DIR}/platform/Log.cpp)
  target_include_directories(render_music PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(render_music PRIVATE PkgConfig::MUSIC_RENDER)
  if(POBBIN_SANITIZE)
    # The renderer only makes data; the synthesiser library it drives is not built for the sanitizers.
    target_compile_options(render_music PRIVATE -fno-sanitize=all)
    target_link_options(render_music PRIVATE -fno-sanitize=all)
  endif()
  file(GLOB SONG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/music/*.song)
  set(SONG_CLIPS)
  foreach(song ${SONG_FILES})
    get_filename_component(stem ${song} NAME_WE)
    set(clip ${POBBIN_MUSIC_DIR}/${stem}.ogg)
    add_custom_command(OUTPUT ${clip}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${POBBIN_MUSIC_DIR}
      COMMAND render_music ${POBBIN_SOUNDFONT} ${song} ${clip}
      DEPENDS render_music ${song}
      COMMENT "Rendering the song ${stem}"
      VERBATIM)
    list(APPEND SONG_CLIPS ${clip})
  endforeach()
  add_custom_target(music ALL DEPENDS ${SONG_CLIPS})
else()
  message(STATUS "FluidSynth, the Vorbis encoder or ${POBBIN_SOUNDFONT} is missing: the game is built without music")
endif()
