# The portable core: everything that needs no window. It must build without <windows.h>.
set(VISTELO_CORE_SOURCES
  config/text_codec.cpp
  config/ini_file.cpp
  config/settings.cpp
  config/settings_file.cpp
  config/replace_file.cpp
  config/string_tables.cpp
  config/command_line.cpp
  exhibit/exhibit_list.cpp
  exhibit/sorting.cpp
  exhibit/folder_steps.cpp
  exhibit/drop_plan.cpp
  exhibit/folder_walk.cpp
  exhibit/scan_batches.cpp
  exhibit/walk_changes.cpp
  view/exif_orientation.cpp
  view/metafile_check.cpp
  view/orientation.cpp
  view/pixel_scaler.cpp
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
  view/collage_layout.cpp
  app/command_table.cpp
  app/navigation.cpp
  app/shell_texts.cpp
  app/slide_clock_state.cpp
  window/window_placement.cpp
  ui/menu_pins.cpp
  ui/menu_checks.cpp
  window/show_hide.cpp
  window/hotkey_keys.cpp
  window/hotkey_registration.cpp
  fileops/wallpaper_steps.cpp
  fileops/file_names.cpp
)

set(VISTELO_CORE_TEST_SOURCES
  tests/core/text_codec_test.cpp
  tests/core/ini_file_test.cpp
  tests/core/settings_test.cpp
  tests/core/settings_file_test.cpp
  tests/core/replace_file_test.cpp
  tests/core/string_tables_test.cpp
  tests/core/command_line_test.cpp
  tests/core/exhibit_list_test.cpp
  tests/core/sorting_test.cpp
  tests/core/folder_steps_test.cpp
  tests/core/drop_plan_test.cpp
  tests/core/folder_walk_test.cpp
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
  tests/core/slide_clock_test.cpp
  tests/core/window_placement_test.cpp
  tests/core/menu_pins_test.cpp
  tests/core/menu_checks_test.cpp
  tests/core/menu_resource_test.cpp
  tests/core/show_hide_test.cpp
  tests/core/hotkey_keys_test.cpp
  tests/core/hotkey_registration_test.cpp
  tests/core/wallpaper_steps_test.cpp
  tests/core/transitions_test.cpp
  tests/core/collage_layout_test.cpp
  tests/core/file_names_test.cpp
)

# Builds one copy of the core library with the given extra compile/link options.
function(vistelo_add_core name)
  add_library(${name} STATIC ${VISTELO_CORE_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VISTELO_WARNINGS} ${ARGN})
  target_link_options(${name} PUBLIC ${ARGN})
endfunction()
