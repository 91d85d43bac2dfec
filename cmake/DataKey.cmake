# The key that scrambles level files and the star reward table. The game and the level tool read
# it from here, so a build that changes it must also re-encode its data files.
set(PP_DATA_KEY "PocketPuzzle.Levels.2026:cue-goal-obstacle_xor.key" CACHE STRING
    "50 printable ASCII characters that scramble the packaged data files")
string(LENGTH "${PP_DATA_KEY}" pp_data_key_length)
if(NOT pp_data_key_length EQUAL 50 OR NOT PP_DATA_KEY MATCHES "^[A-Za-z0-9._:-]+$")
  message(FATAL_ERROR "PP_DATA_KEY must be 50 characters of A-Z a-z 0-9 . _ : -")
endif()
