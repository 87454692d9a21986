# Windows build (mingw-w64): the program, the core and Win32 tests, the test driver.
enable_language(RC)

# Everything links the C and C++ runtimes statically, so the .exe files run on a bare
# Windows machine with nothing beside them.
set(VISTELO_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

vistelo_add_core(vistelo_core)

set(VISTELO_WIN_SOURCES
  app/app_info.cpp
  app/viewer.cpp
  app/viewer_initialise.cpp
  app/main_dialog.cpp
  app/commands.cpp
  app/slide_clock.cpp
  app/worker_threads_win.cpp
  app/command_line_apply.cpp
  config/file_io_win.cpp
  config/settings_store.cpp
  app/settings_keeper.cpp
  config/text_file.cpp
  config/language.cpp
  exhibit/dropped_paths.cpp
  exhibit/entry_from_file.cpp
  app/exhibit_commands.cpp
  exhibit/find_commands.cpp
  exhibit/folder_scan.cpp
  app/folder_opening.cpp
  exhibit/scan_worker.cpp
  exhibit/shell_link.cpp
  exhibit/shell_shortcuts.cpp
  exhibit/watcher.cpp
  app/auto_refresh_host.cpp
  exhibit/folder_watcher.cpp
  view/imaging_library.cpp
  view/picture_encoder.cpp
  view/picture_preparation.cpp
  app/picture_show.cpp
  view/picture_view.cpp
  view/clipboard_paste.cpp
  view/picture_worker.cpp
  view/prepared_picture.cpp
  view/view_geometry.cpp
  view/painting.cpp
  view/collage.cpp
  app/viewer_collage.cpp
  view/clipboard.cpp
  app/viewer_clipboard.cpp
  view/paste_worker.cpp
  view/clipboard_read.cpp
  view/pixel_canvas.cpp
  view/view_effect.cpp
  view/view_effects.cpp
  app/viewer_effects.cpp
  view/scroll_view.cpp
  window/window_place.cpp
  app/viewer_modes.cpp
  app/window_commands.cpp
  window/window_frame.cpp
  window/mouse.cpp
  window/tray_icon.cpp
  app/show_hide_control.cpp
  window/show_hide_hotkey.cpp
  window/system_hotkeys.cpp
  window/single_instance.cpp
  window/dpi_awareness.cpp
  window/status_bar.cpp
  app/viewer_dpi.cpp
  fileops/wallpaper.cpp
  fileops/wallpaper_maker.cpp
  fileops/file_commands.cpp
  fileops/save_as.cpp
  app/viewer_files.cpp
  ui/folder_picker.cpp
  fileops/wallpaper_render.cpp
  fileops/wallpaper_worker.cpp
  fileops/desktop_values_win.cpp
  ui/popup_menus.cpp
  app/main_menu.cpp
  ui/menu_texts.cpp
  ui/windows_version.cpp
  ui/shell_menu.cpp
  app/shell_launch.cpp
  view/view_commands.cpp
  ui/small_dialogs.cpp
  ui/hotkey_dialog.cpp
  app/viewer_dialogs.cpp
  view/file_bytes.cpp
  view/decoded_pixels.cpp
  view/jpeg_preparation.cpp
  view/wic_codecs.cpp
  view/wic_picture.cpp
  view/wic_animation.cpp
  view/wic_preparation.cpp
  view/animation_streamer.cpp
  view/animation_player.cpp
  view/animation_playback.cpp
  app/viewer_codecs.cpp
  ui/codec_list_dialog.cpp
  catalog/thumbnail_maker.cpp
  catalog/thumbnail_worker.cpp
  catalog/drop_target.cpp
  catalog/catalog_window.cpp
  catalog/thumbnail_list.cpp
  catalog/catalog_thumbnails.cpp
  catalog/catalog_commands.cpp
  catalog/catalog_selection.cpp
  catalog/selection_worker.cpp
  catalog/selection_file_steps.cpp
  catalog/catalog_menu.cpp
  app/viewer_catalog.cpp
)
set(VISTELO_WIN_LIBS gdiplus windowscodecs comctl32 comdlg32 shell32 ole32 uuid user32 gdi32 msimg32 kernel32)

add_library(vistelo_win STATIC ${VISTELO_WIN_SOURCES})
target_include_directories(vistelo_win PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(vistelo_win PRIVATE ${VISTELO_WARNINGS})
target_link_libraries(vistelo_win PUBLIC vistelo_core ${VISTELO_WIN_LIBS})

add_executable(Vistelo WIN32 app/main.cpp resources/vistelo.rc)
# The resource script includes these; windres's object must follow them.
set_source_files_properties(resources/vistelo.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/resources/menus.rc;${CMAKE_CURRENT_SOURCE_DIR}/resources/small_dialogs.rc;${CMAKE_CURRENT_SOURCE_DIR}/resources/hotkey_dialog.rc;${CMAKE_CURRENT_SOURCE_DIR}/resources/accelerators.rc;${CMAKE_CURRENT_SOURCE_DIR}/resources/resource_ids.h;${CMAKE_CURRENT_SOURCE_DIR}/resources/version.h;${CMAKE_CURRENT_SOURCE_DIR}/resources/vistelo.manifest;${CMAKE_CURRENT_SOURCE_DIR}/resources/vistelo.ico")
target_compile_options(Vistelo PRIVATE ${VISTELO_WARNINGS})
target_link_options(Vistelo PRIVATE -municode ${VISTELO_STATIC_RUNTIME} $<$<CONFIG:Release>:-s>
  # No link time in the header: the same sources make the same program, byte for byte.
  -Wl,--no-insert-timestamp)
# The 32-bit program may use the whole 4 GB a 64-bit Windows gives such a process (2 GB
# without the flag): room for huge pictures and a zoom on big ones. Nothing in it keeps
# an address in a signed 32-bit number.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_link_options(Vistelo PRIVATE -Wl,--large-address-aware)
endif()
target_link_libraries(Vistelo PRIVATE vistelo_win)

# GoogleTest: from the Debian source package, built with this toolchain (the cross
# build on Linux); on Windows, an installed one (MSYS2's mingw-w64 gtest package). The
# tests are left out when there is none.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(VISTELO_GTEST_MAIN gtest_main)
else()
  find_package(GTest)
  if(GTest_FOUND)
    set(VISTELO_GTEST_MAIN GTest::gtest_main)
  else()
    message(STATUS "GoogleTest not found: core_tests and win_tests are not built")
  endif()
endif()

if(VISTELO_GTEST_MAIN)
  add_executable(core_tests ${VISTELO_CORE_TEST_SOURCES})
  target_compile_options(core_tests PRIVATE ${VISTELO_WARNINGS})
  target_compile_definitions(core_tests PRIVATE VISTELO_TEST_DATA="tests/core")
  target_link_options(core_tests PRIVATE ${VISTELO_STATIC_RUNTIME})
  target_link_libraries(core_tests PRIVATE vistelo_core ${VISTELO_GTEST_MAIN})

  add_executable(win_tests
    tests/win/file_io_win_test.cpp
    tests/win/dropped_paths_test.cpp
    tests/win/disk_lister_test.cpp
    tests/win/entry_from_file_test.cpp
    tests/win/picture_encoder_test.cpp
    tests/win/picture_preparation_test.cpp
    tests/win/system_decoders_test.cpp
    tests/win/shell_link_test.cpp
    tests/win/shell_menu_test.cpp
    tests/win/wallpaper_test.cpp
    tests/win/file_names_win_test.cpp
    tests/win/thumbnail_maker_test.cpp
    tests/win/view_effect_test.cpp
    tests/win/thumbnail_list_test.cpp
    tests/win/folder_watcher_test.cpp
    tests/win/selection_worker_test.cpp
    tests/core/jpeg_encoder.cpp
  )
  target_include_directories(win_tests PRIVATE tests/win)
  target_compile_options(win_tests PRIVATE ${VISTELO_WARNINGS})
  target_link_options(win_tests PRIVATE ${VISTELO_STATIC_RUNTIME})
  target_link_libraries(win_tests PRIVATE vistelo_win ${VISTELO_GTEST_MAIN})
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/tests/e2e/driver/CMakeLists.txt)
  add_subdirectory(tests/e2e/driver)
endif()

# Timing of the folder walk on a real tree (run under Wine or on Windows; not a test).
add_executable(scan_benchmark benchmarks/windows/scan_benchmark.cpp)
target_compile_options(scan_benchmark PRIVATE ${VISTELO_WARNINGS})
target_link_options(scan_benchmark PRIVATE -municode ${VISTELO_STATIC_RUNTIME})
target_link_libraries(scan_benchmark PRIVATE vistelo_win)

# The program's own reduction against the imaging library's scaled draw (not a test).
add_executable(scale_benchmark benchmarks/windows/scale_benchmark.cpp)
target_compile_options(scale_benchmark PRIVATE ${VISTELO_WARNINGS})
target_link_options(scale_benchmark PRIVATE -municode ${VISTELO_STATIC_RUNTIME})
target_link_libraries(scale_benchmark PRIVATE vistelo_core gdiplus)

# The transitions' drawing time against their pauses (not a test).
add_executable(transition_benchmark benchmarks/windows/transition_benchmark.cpp)
target_compile_options(transition_benchmark PRIVATE ${VISTELO_WARNINGS})
target_link_options(transition_benchmark PRIVATE -municode ${VISTELO_STATIC_RUNTIME})
target_link_libraries(transition_benchmark PRIVATE vistelo_win)

# A bare GDI+ program that shows one picture: the yardstick for the start-up timing.
add_executable(first_picture_baseline WIN32 benchmarks/windows/first_picture_baseline.cpp)
target_compile_options(first_picture_baseline PRIVATE ${VISTELO_WARNINGS})
target_link_options(first_picture_baseline PRIVATE -municode ${VISTELO_STATIC_RUNTIME})
target_link_libraries(first_picture_baseline PRIVATE gdiplus user32 gdi32)

# A bare GDI+ program that plays an animated GIF: the yardstick for the animation timing.
add_executable(animation_baseline WIN32 benchmarks/windows/animation_baseline.cpp)
target_compile_options(animation_baseline PRIVATE ${VISTELO_WARNINGS})
target_link_options(animation_baseline PRIVATE -municode ${VISTELO_STATIC_RUNTIME})
target_link_libraries(animation_baseline PRIVATE gdiplus user32 gdi32)

# The help text the Help command opens lies beside the program.
add_custom_command(TARGET Vistelo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/Vistelo.txt
          $<TARGET_FILE_DIR:Vistelo>/Vistelo.txt)

include(${PROJECT_SOURCE_DIR}/cmake/licences.cmake)
