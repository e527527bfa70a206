# velmo_folder_library(<name> <deps...>): a static library of every .cpp/.h in
# the current folder (an interface library while the folder has no sources).
function(velmo_folder_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
        qt_add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
        # Re-run moc when the folder's file list changes (a new header).
        set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${sources})
        # The classes' meta types, for the QML modules that register them.
        qt_extract_metatypes(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()
