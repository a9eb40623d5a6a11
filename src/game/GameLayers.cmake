# The game's layers, lowest first. A file may include game headers of its own layer and of the
# layers below it, never of one beside or above it. "." stands for the files directly in
# src/game (the build list), which sees every feature; only the bots drive it.
set(ROMP_GAME_LAYERS core kit obstacles services online match hub levels duels frontend . bots)

# Walks every .h/.cpp under `game_dir` (a folder named "game") and fails with one line per
# include that breaks the order. Runs at configure time and, as `cmake -P`, as a test.
function(romp_check_game_layers game_dir)
  get_filename_component(game_dir "${game_dir}" ABSOLUTE)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${game_dir}/*.h" "${game_dir}/*.cpp")
  set(errors "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${game_dir}" "${file}")
    _romp_game_layer_of("${rel}" own)
    list(FIND ROMP_GAME_LAYERS "${own}" own_rank)
    if(own_rank EQUAL -1)
      string(APPEND errors "  ${rel}: folder \"${own}\" is not a game layer\n")
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"game/([^\"]*)\".*$" "\\1" included "${line}")
      _romp_game_layer_of("${included}" theirs)
      list(FIND ROMP_GAME_LAYERS "${theirs}" their_rank)
      if(their_rank EQUAL -1)
        string(APPEND errors "  ${rel} includes game/${included}: \"${theirs}\" is not a game layer\n")
      elseif(their_rank GREATER own_rank)
        string(APPEND errors "  ${rel} (${own}) includes game/${included} (${theirs}), "
                             "which is not below it\n")
      endif()
    endforeach()
  endforeach()
  if(errors)
    string(REPLACE ";" " -> " order "${ROMP_GAME_LAYERS}")
    message(FATAL_ERROR "Game layers broken (order ${order}):\n${errors}")
  endif()
  message(STATUS "Game layers hold: ${game_dir}")
endfunction()

# The layer of a path relative to the game folder: its first folder, or "." for a file there.
function(_romp_game_layer_of rel out)
  if(rel MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "." PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED GAME_DIR)
  romp_check_game_layers("${GAME_DIR}")
endif()
