# Install rules for the two programs: scene_install_program(TARGET COMMAND) installs the program
# built as TARGET under the command name COMMAND in bin/, and its manual page man/COMMAND.6,
# compressed as Debian keeps them, in section 6 (games and demos).
#
# The names in the build tree stay short (generator/generator, intro/intro); the installed names
# carry the package's name so that they cannot clash with another package's commands.
include(GNUInstallDirs)
find_program(SCENE_GZIP gzip REQUIRED)

function(scene_install_program target command)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${command})
  # A renamed program is installed as a plain file, which `cmake --install --strip` and CPack's
  # stripping leave alone; strip it here as they would strip an installed target.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${command}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")

  set(page ${PROJECT_SOURCE_DIR}/man/${command}.6)
  set(copy ${PROJECT_BINARY_DIR}/man/${command}.6)
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
    COMMAND ${SCENE_GZIP} -9 --no-name --force ${copy}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${command}(6)"
    VERBATIM)
  add_custom_target(${command}_manual_page ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()
