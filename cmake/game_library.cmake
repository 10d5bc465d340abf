# One static library per source folder. Sources are found by glob so that adding
# a file never needs a CMake edit; *_test.cpp files go into the folder's test binary.
set(CLAWRUN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

# Every game target and its layers are recorded here; clawrun_write_layers() writes them out for
# the layer check (tools/layer_check), which compares each include with what the target declares.
define_property(GLOBAL PROPERTY CLAWRUN_LAYER_LINES BRIEF_DOCS "layer description" FULL_DOCS "layer description")
define_property(GLOBAL PROPERTY CLAWRUN_GAME_TARGETS BRIEF_DOCS "game targets" FULL_DOCS "game targets")
define_property(GLOBAL PROPERTY CLAWRUN_TARGET_FOLDERS BRIEF_DOCS "target folders" FULL_DOCS "target folders")

# Declares a folder's place in the layers: the game targets among `deps` are what it may include,
# and `levels` orders its sub-folders and root files bottom up (entries of one level are separated
# by blanks and may not include each other).
function(clawrun_declare_layers target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LEVELS" ${ARGN})
  # Every dependency is kept here; the ones that are not game targets (Threads, SDL...) are dropped
  # when the layers are written, once every target is known, so no declaration order loses one.
  list(JOIN ARG_DEPS " " dep_text)
  set(lines "target ${target} ${folder} ${dep_text}")
  foreach(level IN LISTS ARG_LEVELS)
    list(APPEND lines "level ${target} ${level}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_LAYER_LINES ${lines})
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_GAME_TARGETS ${target})
endfunction()

# A folder's target. Its sources are gathered once every target is declared (a deferred call at
# the end of the declaring directory), so that a sub-folder which is a target of its own (say
# platform/physics above platform) is left out of its parent's sources, whatever the order of the
# declarations.
function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;LEVELS" ${ARGN})
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${CLAWRUN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # Test-support targets are declared too, so the folder's tests may include them.
  clawrun_declare_layers(${target} ${folder} DEPS ${ARG_DEPS} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} LEVELS ${ARG_LEVELS})
  set_property(GLOBAL APPEND PROPERTY CLAWRUN_TARGET_FOLDERS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  # A deferred call reads its arguments when it runs, so they are written into it here.
  list(JOIN ARG_TEST_DEPS " " test_deps)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _game_library_sources ${target} ${folder} ${test_deps})")
endfunction()

function(_game_library_sources target folder)
  set(test_deps ${ARGN})
  set(root "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${root}/*.cpp")
  get_property(target_folders GLOBAL PROPERTY CLAWRUN_TARGET_FOLDERS)
  set(lib_sources "")
  set(test_sources "")
  foreach(src IN LISTS all_sources)
    set(nested FALSE)
    foreach(other IN LISTS target_folders)
      string(FIND "${other}/" "${root}/" inside_root)
      string(FIND "${src}" "${other}/" inside_other)
      if(NOT other STREQUAL root AND inside_root EQUAL 0 AND inside_other EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(nested)
      continue()
    elseif(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND test_sources "${src}")
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()

  if(NOT lib_sources)
    # A folder may hold only headers for a while; keep it a real target all the same.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_stub.cpp")
    file(WRITE "${stub}" "// headers only\n")
    list(APPEND lib_sources "${stub}")
  endif()
  target_sources(${target} PRIVATE ${lib_sources})

  if(CLAWRUN_TESTS AND test_sources)
    add_executable(${target}_tests ${test_sources})
    target_compile_options(${target}_tests PRIVATE ${CLAWRUN_WARNINGS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${test_deps} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target}_tests PRIVATE CLAWRUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    clawrun_discover_tests(${target}_tests)
  endif()
endfunction()

# Registers a test executable's gtest cases with CTest, each run from the source folder with the
# build tree's own save folder; TIMEOUT raises CTest's limit for slow cases. The executables named in
# CLAWRUN_SANITIZE_TESTS label their cases "sanitize" and are what `sanitize_tests` builds: CI runs
# those under the sanitizers (`ctest -L sanitize`), `make check-sanitizers` runs every one.
function(clawrun_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  set(properties ENVIRONMENT "CLAWRUN_DATA_HOME=${CMAKE_BINARY_DIR}/test-home")
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(target IN_LIST CLAWRUN_SANITIZE_TESTS)
    list(APPEND properties LABELS sanitize)
    add_dependencies(sanitize_tests ${target})
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()

# Writes the recorded layers to <build>/layers.txt once every target is declared.
function(clawrun_write_layers)
  get_property(lines GLOBAL PROPERTY CLAWRUN_LAYER_LINES)
  get_property(known GLOBAL PROPERTY CLAWRUN_GAME_TARGETS)
  set(written "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^target ")
      string(REPLACE " " ";" words "${line}")
      list(SUBLIST words 0 3 kept)
      list(SUBLIST words 3 -1 deps)
      foreach(dep IN LISTS deps)
        if(dep IN_LIST known)
          list(APPEND kept "${dep}")
        endif()
      endforeach()
      list(JOIN kept " " line)
    endif()
    list(APPEND written "${line}")
  endforeach()
  list(JOIN written "\n" text)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layers.txt" CONTENT "${text}\n" @ONLY)
endfunction()

# Test binaries build without optimisation: the code under test lives in the libraries, which keep
# their preset's level, while an optimised test file (gtest's macros, the coroutine fixtures) costs
# five to ten times as long to compile as an unoptimised one and runs about as fast. Every
# executable that links gtest is one, wherever it is declared.
#
# They also build as unity batches of CLAWRUN_TEST_UNITY_BATCH files: a test file's compile is
# mostly the headers it shares with its neighbours (the standard library, gtest, the JSON library
# and the game's own templates, parsed, instantiated and emitted once per batch instead of once per
# file), so a batch of eight costs about a third of its files compiled apart. A test file that
# cannot share a batch is listed in CLAWRUN_TEST_UNITY_SKIP and compiles alone; a new test file
# that breaks its batch (a "redefinition" of a neighbour's helper) joins that list.
# CLAWRUN_TEST_UNITY=OFF compiles every file alone.
option(CLAWRUN_TEST_UNITY "Compile the test files in unity batches" ON)
set(CLAWRUN_TEST_UNITY_BATCH 8 CACHE STRING "Test files per unity batch")
# Test files that compile alone (paths under the source tree): both sides of each pair whose
# unnamed-namespace helpers share a name, and math_helpers_test.cpp, whose header declares a
# DBL_EPSILON member that <cfloat>'s macro (included by a neighbour) breaks.
set(CLAWRUN_TEST_UNITY_SKIP
  src/claw_machine/items/attack_items_test.cpp
  src/claw_machine/items/attack_side_effect_items_test.cpp
  src/claw_machine/items/block_heal_items_test.cpp
  src/claw_machine/items/grant_items_test.cpp
  src/claw_machine/items/item_contract_test.cpp
  src/claw_machine/items/item_passives_test.cpp
  src/claw_machine/machine/arrow_claw_test.cpp
  src/claw_machine/machine/claw_machine_test.cpp
  src/claw_machine/machine/grabbable_item_test.cpp
  src/claw_machine/machine/item_spawner_component_test.cpp
  src/claw_machine/machine/item_spawner_machine_test.cpp
  src/combat/battle_combat_state_test.cpp
  src/combat/combat_operations_test.cpp
  src/combat/combat_state_commands_test.cpp
  src/combat/combat_world_input_test.cpp
  src/combat/dropping_item_state_test.cpp
  src/combat_presentation/clips/clip_handler_test.cpp
  src/combat_presentation/clips/combat_world_presentation_test.cpp
  src/config/converters/resource_csv_converter_test.cpp
  src/config/loader/json_round_trip_test.cpp
  src/config/records/data_table_config_test.cpp
  src/config/tables/battle/combat_converters_test.cpp
  src/content/passives/buffs_debuffs_test.cpp
  src/content/passives/curses_shared_test.cpp
  src/content/passives/equipment_skills/predictive_skills_test.cpp
  src/content/passives/equipment_skills/run_skills_test.cpp
  src/content/passives/equipment_skills/stat_skills_test.cpp
  src/core/json/json_convert_test.cpp
  src/core/logging/logging_test.cpp
  src/core/state_machine/async_hierarchy_state_machine_test.cpp
  src/core/utilities/math_helpers_test.cpp
  src/kit/resources/resource_loader_test.cpp
  src/kit/resources/resource_manager_test.cpp
  src/kit/resources/resource_time_manager_test.cpp
  src/kit/ui/advance_button_test.cpp
  src/kit/ui/button_toggle_test.cpp
  src/platform/collections/ordered_map_test.cpp
  src/platform/enums/enum_test.cpp
  src/platform/input/input_test.cpp
  src/platform/layout/effect_readers_test.cpp
  src/platform/physics/physics_test.cpp
  src/platform/physics/sleep_test.cpp
  src/platform/prefs/credentials_store_test.cpp
  src/platform/prefs/preferences_test.cpp
  src/stage_events/answerers/merchant_days_run_test.cpp
  src/stage_events/answerers/trading_days_run_test.cpp
  src/widgets/control_layout_readers_test.cpp
  src/widgets/item_widget_layout_readers_test.cpp
  tests/screens/battle_scene_test.cpp
  tests/screens/battle_screens_test.cpp
  )

# The game's own code (every library and executable that does not link gtest) builds in unity
# batches of CLAWRUN_UNITY_BATCH files too: CI compiles it under four presets, and most of each
# file's compile is the headers it shares with its neighbours. A file whose unnamed-namespace or
# static names (or a file-scope `using namespace`) could meet a neighbour's is listed in
# CLAWRUN_UNITY_SKIP and compiles alone, so no batch changes which function a call finds.
# CLAWRUN_UNITY=OFF compiles every game file alone.
option(CLAWRUN_UNITY "Compile the game's own files in unity batches" ON)
set(CLAWRUN_UNITY_BATCH 8 CACHE STRING "Game files per unity batch")
set(CLAWRUN_UNITY_SKIP
  bench/battle_bench.cpp
  bench/battle_frame_bench.cpp
  bench/claw_machine_bench.cpp
  bench/day_loop_bench.cpp
  bench/document_order_bench.cpp
  bench/item_grid_bench.cpp
  bench/json_bench.cpp
  bench/passive_dispatch_bench.cpp
  bench/physics_bench.cpp
  bench/placement_bench.cpp
  bench/record_store_bench.cpp
  bench/rule_operations_bench.cpp
  bench/run_bench.cpp
  bench/ui_base_bench.cpp
  bench/ui_bench.cpp
  src/app/battle_cli.cpp
  src/app/gallery/base_icons_page.cpp
  src/app/gallery/battle_hud_page.cpp
  src/app/gallery/item_information_pages.cpp
  src/app/gallery/combat_view_page.cpp
  src/app/gallery/enemy_board_page.cpp
  src/app/gallery/hud_panels_page.cpp
  src/app/gallery/navigation_page.cpp
  src/app/gallery/small_controls_page.cpp
  src/app/gallery/speech_bubbles_page.cpp
  src/app/gallery/stat_container_page.cpp
  src/app/item_content_check.cpp
  src/app/meta_start.cpp
  src/app/presented_battle_cli.cpp
  src/app/register_all_bindings.cpp
  src/app/run_cli.cpp
  src/app/simulate_cli.cpp
  src/app/simulation_report.cpp
  src/app/store_cli.cpp
  src/run/combat_model/combat_state_data_json.cpp
  src/combat/new_round_state.cpp
  src/combat/spawn_wave_state.cpp
  src/combat_presentation/clips/clip_handler.cpp
  src/combat_presentation/clips/combat_world_presentation.cpp
  src/config/loader/table_import_0.cpp
  src/config/loader/table_import_1.cpp
  src/config/loader/table_import_2.cpp
  src/config/loader/table_import_3.cpp
  src/config/tables/meta/chapter_reward_config.cpp
  src/config/tables/meta/equipment_chest_gacha_config.cpp
  src/config/tables/meta/quest_stack_config.cpp
  src/content/passives/equipment_skills/run_skills.cpp
  src/content/passives/perks/health_perks.cpp
  src/content/passives/perks/stat_perks.cpp
  src/core/logging/log_manager.cpp
  src/core/singletons/static_disposer.cpp
  src/meta/adverts/ads_service.cpp
  src/meta/adverts/rewarded_ads.cpp
  src/meta/classes/classes_api.cpp
  src/meta/economy/inventories_api.cpp
  src/meta/energy/stamina_api.cpp
  src/meta/equipment/equipment_operations.cpp
  src/meta/equipment/equipments_api.cpp
  src/meta/progression/campaigns_api.cpp
  src/meta/progression/experiences_api.cpp
  src/meta/progression/features_api.cpp
  src/meta/progression/tutorials_api.cpp
  src/meta/purchases/iaps_api.cpp
  src/meta/rewards/idles_api.cpp
  src/meta/rewards/resource_operations.cpp
  src/meta/runtime/run_port_adapters.cpp
  src/meta/runtime/runtime_api.cpp
  src/meta/talents/talent_perk_passives.cpp
  src/meta/talents/talents_api.cpp
  src/online/testing/loopback_account_server.cpp
  src/online/testing/loopback_game_server.cpp
  src/platform/assets/resources.cpp
  src/platform/audio/null_sound_manager.cpp
  src/platform/debug_console/debug_console.cpp
  src/platform/layout/layout_fields.cpp
  src/platform/layout/layout_loader.cpp
  src/platform/net/name_service.cpp
  src/platform/net/reachability.cpp
  src/platform/prefs/credentials_store.cpp
  src/platform/prefs/preferences.cpp
  src/platform/random/shared_random.cpp
  src/platform/ui/sprite_loader.cpp
  src/run/base_gameplay_mode.cpp
  src/run/entities/entity_json.cpp
  src/run/factories/item_reward_factory.cpp
  src/run/factories/perk_reward_factory.cpp
  src/run/mode/alchemist_service.cpp
  src/run/mode/game_mode_operations.cpp
  src/run/random_state.cpp
  src/run/reward.cpp
  src/run/stage_event_state_data.cpp
  src/stage_events/day_loop/executing_stage_event_state.cpp
  src/stage_events/day_loop/rewarding_stage_event_state.cpp
  src/stage_events/day_loop/selecting_stage_event_state.cpp
  src/stage_events/events/battle_events.cpp
  src/stage_events/events/blacksmith.cpp
  src/stage_events/events/campfire.cpp
  src/stage_events/events/choice_fortune_events.cpp
  src/stage_events/events/collector.cpp
  src/stage_events/events/fight_or_leave_events.cpp
  src/stage_events/events/fortune_events.cpp
  src/stage_events/events/merchant.cpp
  src/stage_events/events/mimic_surprise.cpp
  src/stage_events/events/reward_days.cpp
  src/stage_events/events/run_opening_events.cpp
  src/widgets/item_description_element.cpp
  src/widgets/item_queue_collection.cpp
  tests/record_store/crash_writer.cpp
  tests/runs/raising_fortune_run.cpp
  )

# Batches of `batch` files for target, each of the `skip` list's sources compiled alone.
function(_clawrun_unity target batch skip)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # Types in a file's unnamed namespace are no longer the main file's in a batch, so GCC's
  # warning for such types in headers would flag every coroutine frame holding one (clang has no
  # such warning).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  get_property(sources TARGET ${target} PROPERTY SOURCES)
  get_property(target_dir TARGET ${target} PROPERTY SOURCE_DIR)
  foreach(src IN LISTS sources)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${target_dir}" OUTPUT_VARIABLE full)
    cmake_path(RELATIVE_PATH full BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    if(relative IN_LIST skip)
      set_source_files_properties("${full}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Without CLAWRUN_TEST_DEBUG_INFO a test or benchmark executable is linked without debug
# information: each holds the libraries it links, so their debug information was copied into some
# sixty executables (most of the build folder). Their symbols stay, so a backtrace still names the
# functions; the game's own executables keep theirs, and the libraries' objects keep theirs. The
# tests' own objects are compiled without it, as no executable would keep it.
function(clawrun_light_debug_info target)
  if(NOT CLAWRUN_TEST_DEBUG_INFO)
    set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS -Wl,--strip-debug)
  endif()
endfunction()

function(_clawrun_unoptimised_tests dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_property(type TARGET ${target} PROPERTY TYPE)
    get_property(libs TARGET ${target} PROPERTY LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND libs MATCHES "GTest::")
      set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -O0)
      if(NOT CLAWRUN_TEST_DEBUG_INFO)
        set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -g0)
      endif()
      clawrun_light_debug_info(${target})
      if(CLAWRUN_TEST_UNITY)
        _clawrun_unity(${target} ${CLAWRUN_TEST_UNITY_BATCH} "${CLAWRUN_TEST_UNITY_SKIP}")
      endif()
    elseif(CLAWRUN_UNITY AND type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      _clawrun_unity(${target} ${CLAWRUN_UNITY_BATCH} "${CLAWRUN_UNITY_SKIP}")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _clawrun_unoptimised_tests("${subdir}")
  endforeach()
endfunction()
