# The layer check (src/game/GameLayers.cmake) on the game itself, and on small trees that each
# break the order once, which it must report. Each case: name, fixture tree, expected output.
set(layer_script ${PROJECT_SOURCE_DIR}/src/game/GameLayers.cmake)
add_test(NAME GameLayers.GameHoldsItsOrder
         COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${PROJECT_SOURCE_DIR}/src/game -P ${layer_script})
set(layer_cases
    "DownwardIncludesPass|downward|Game layers hold"
    "SiblingIncludeFails|sibling|match/Clock.h \\(match\\) includes game/hub/Walker.h \\(hub\\)"
    "CoreIncludingAFeatureFails|upward|core/Keys.h \\(core\\) includes game/levels/run/Run.h"
    "FeatureIncludingTheBuildListFails|buildlist|levels/Level.h \\(levels\\) includes game/GameScenes.h \\(.\\)"
    "UnknownFolderFails|unknown|hub/Hub.h includes game/scenes/HubScene.h: \"scenes\" is not a game layer")
foreach(case IN LISTS layer_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 tree)
  list(GET fields 2 expected)
  add_test(NAME GameLayers.${name}
           COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${CMAKE_CURRENT_LIST_DIR}/${tree}/game
                   -P ${layer_script})
  # The expected line decides; a broken tree exits with an error, which is the point.
  set_tests_properties(GameLayers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
