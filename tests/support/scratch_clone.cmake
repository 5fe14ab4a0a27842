# For the tests that are CMake scripts and make throw-away git clones
# (tree_version_test, version_follows_commits_test, dist_test): GIT, given
# them by the configure, run with a clean identity whatever the user's git
# settings say.
#   scratch_git_env            the environment to run git or a build in
#   scratch_git(<repo> ARGS)   git ARGS in <repo>, stopping on failure; its
#                              output in git_out
set(scratch_git_env GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=test
                    GIT_AUTHOR_EMAIL=test@example.org GIT_COMMITTER_NAME=test
                    GIT_COMMITTER_EMAIL=test@example.org)
function(scratch_git repo)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${scratch_git_env} ${GIT} -C ${repo} ${ARGN}
                  OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(git_out "${out}" PARENT_SCOPE)
endfunction()
