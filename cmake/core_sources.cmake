# The portable core: everything that needs no window. It must build without <windows.h>.
set(VISTELO_CORE_SOURCES
  config/text_codec.cpp
  config/ini_file.cpp
  config/settings.cpp
  config/settings_file.cpp
  config/replace_file.cpp
  config/log_append.cpp
  config/string_tables.cpp
  config/command_line.cpp
  config/language_file.cpp
  exhibit/exhibit_list.cpp
  exhibit/sorting.cpp
  exhibit/folder_steps.cpp
  exhibit/drop_plan.cpp
  exhibit/folder_walk.cpp
  exhibit/system_formats.cpp
  exhibit/scan_batches.cpp
  exhibit/walk_changes.cpp
  exhibit/change_settling.cpp
  exhibit/refresh_keeping.cpp
  exhibit/list_changes.cpp
  exhibit/error_log.cpp
  view/exif_orientation.cpp
  view/metafile_check.cpp
  view/orientation.cpp
  view/pixel_scaler.cpp
  view/animation_timing.cpp
  view/animation_frames.cpp
  view/frame_composer.cpp
  view/gif_structure.cpp
  view/view_geometry_core.cpp
  view/view_rule.cpp
  view/scrolling.cpp
  view/view_texts.cpp
  view/show_search.cpp
  view/prepare_book.cpp
  view/show_state.cpp
  exhibit/go_to.cpp
  exhibit/find.cpp
  ui/number_field.cpp
  ui/dialog_kinds.cpp
  view/transition_list.cpp
  view/transitions.cpp
  view/effect_timeline.cpp
  view/collage_layout.cpp
  view/clipboard_picture.cpp
  view/pasted_dib.cpp
  app/command_table.cpp
  app/command_hold.cpp
  app/navigation.cpp
  app/shell_texts.cpp
  app/slide_clock_state.cpp
  window/window_placement.cpp
  window/dpi_scale.cpp
  ui/menu_pins.cpp
  ui/menu_checks.cpp
  window/show_hide.cpp
  window/hotkey_keys.cpp
  window/hotkey_registration.cpp
  fileops/wallpaper_steps.cpp
  fileops/file_names.cpp
  fileops/place_file.cpp
  fileops/archive_move.cpp
  view/exif_thumbnail.cpp
  view/jpeg_decoder.cpp
  catalog/catalog_rules.cpp
  catalog/catalog_texts.cpp
  catalog/drop_routing.cpp
  catalog/thumbnail_cache.cpp
  catalog/thumbnail_schedule.cpp
  catalog/selection_results.cpp
)

set(VISTELO_CORE_TEST_SOURCES
  tests/core/text_codec_test.cpp
  tests/core/ini_file_test.cpp
  tests/core/settings_test.cpp
  tests/core/settings_file_test.cpp
  tests/core/replace_file_test.cpp
  tests/core/log_append_test.cpp
  tests/core/string_tables_test.cpp
  tests/core/command_line_test.cpp
  tests/core/language_file_test.cpp
  tests/core/exhibit_list_test.cpp
  tests/core/sorting_test.cpp
  tests/core/folder_steps_test.cpp
  tests/core/drop_plan_test.cpp
  tests/core/folder_walk_test.cpp
  tests/core/system_formats_test.cpp
  tests/core/animation_test.cpp
  tests/core/gif_structure_test.cpp
  tests/core/scan_handover_test.cpp
  tests/core/exif_orientation_test.cpp
  tests/core/metafile_check_test.cpp
  tests/core/orientation_test.cpp
  tests/core/pixel_scaler_test.cpp
  tests/core/view_geometry_test.cpp
  tests/core/view_rule_test.cpp
  tests/core/scrolling_test.cpp
  tests/core/view_texts_test.cpp
  tests/core/show_search_test.cpp
  tests/core/prepare_book_test.cpp
  tests/core/show_state_test.cpp
  tests/core/small_dialogs_test.cpp
  tests/core/find_test.cpp
  tests/core/command_table_test.cpp
  tests/core/command_hold_test.cpp
  tests/core/slide_clock_test.cpp
  tests/core/window_placement_test.cpp
  tests/core/dpi_scale_test.cpp
  tests/core/menu_pins_test.cpp
  tests/core/menu_checks_test.cpp
  tests/core/menu_resource_test.cpp
  tests/core/release_files_test.cpp
  tests/core/show_hide_test.cpp
  tests/core/hotkey_keys_test.cpp
  tests/core/hotkey_registration_test.cpp
  tests/core/wallpaper_steps_test.cpp
  tests/core/transitions_test.cpp
  tests/core/effect_timeline_test.cpp
  tests/core/collage_layout_test.cpp
  tests/core/file_names_test.cpp
  tests/core/place_file_test.cpp
  tests/core/change_settling_test.cpp
  tests/core/refresh_keeping_test.cpp
  tests/core/list_changes_test.cpp
  tests/core/error_log_test.cpp
  tests/core/clipboard_picture_test.cpp
  tests/core/pasted_dib_test.cpp
  tests/core/exif_thumbnail_test.cpp
  tests/core/jpeg_decoder_test.cpp
  tests/core/jpeg_encoder.cpp
  tests/core/catalog_rules_test.cpp
  tests/core/catalog_texts_test.cpp
  tests/core/drop_routing_test.cpp
  tests/core/thumbnail_cache_test.cpp
  tests/core/thumbnail_schedule_test.cpp
  tests/core/selection_results_test.cpp
  tests/core/worker_threads_test.cpp
)

# Builds one copy of the core library with the given extra compile/link options.
function(vistelo_add_core name)
  add_library(${name} STATIC ${VISTELO_CORE_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vistelo_jpeg)
  target_compile_options(${name} PRIVATE ${VISTELO_WARNINGS} ${ARGN})
  target_link_options(${name} PUBLIC ${ARGN})
endfunction()

# The native test programs' own code is built at -O1: the code under test is in the
# library, built as shipped, and the tests compile in about two thirds of the time.
set(VISTELO_TEST_OPTIMISATION -O1)

# The test programs' common headers, parsed once per program instead of once per file.
# Native builds only: mingw-w64's GCC 12 loses its system headers' standing through a
# precompiled header and then warns about its own inlined wide-string copies.
function(vistelo_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector>)
endfunction()
