# The QML module "VELMO" 1.0: every document under qml/, the images and the
# fonts. Files land at qrc:/VELMO/<path>, so main loads qrc:/VELMO/qml/main.qml.
file(GLOB_RECURSE VELMO_QML_FILES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/qml/*.qml ${CMAKE_SOURCE_DIR}/qml/*.js)
file(GLOB_RECURSE VELMO_RESOURCE_FILES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/images/* ${CMAKE_SOURCE_DIR}/fonts/*)
list(FILTER VELMO_RESOURCE_FILES EXCLUDE REGEX "\\.md$")

# Documents with "pragma Singleton".
set(VELMO_QML_SINGLETONS AppStyle AppSettings DevSettings MyDefines)
foreach(f IN LISTS VELMO_QML_FILES)
    get_filename_component(n ${f} NAME_WE)
    if(n IN_LIST VELMO_QML_SINGLETONS)
        set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
endforeach()

# The C++ types are registered declaratively (qml/registration), so the
# module's type information is complete and qmllint checks every document
# (target all_qmllint; settings in .qmllint.ini).
qt_add_library(velmo_qml STATIC)
qt_add_qml_module(velmo_qml
    URI VELMO
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/VELMO
    # The keypad catalogue is an item model: its base type lives there.
    DEPENDENCIES QtQml.Models
    QML_FILES ${VELMO_QML_FILES}
    RESOURCES ${VELMO_RESOURCE_FILES}
    SOURCES
        qml/registration/velmoforeign.h
        qml/registration/appobjects.h
        qml/registration/endpointsinfo.h
        qml/registration/endpointsinfo.cpp
        qml/registration/fileplaces.h
        qml/registration/fileplaces.cpp
        qml/registration/settingfield.h
        qml/registration/settingfield.cpp
        qml/registration/settingdraft.h
        qml/registration/settingdraft.cpp
        qml/registration/settingactions.h
        qml/registration/settingactions.cpp
        qml/registration/screenopener.h
        qml/registration/screenopener.cpp
        qml/registration/settingswriter.h
        qml/registration/settingswriter.cpp
)
target_include_directories(velmo_qml PUBLIC ${CMAKE_SOURCE_DIR}/qml/registration)
target_link_libraries(velmo_qml PUBLIC velmo_kernel PRIVATE Qt6::Quick)

# The module "NetHelpers" 1.0: the device web page's HTTP post.
qt_add_library(velmo_nethelpers STATIC)
qt_add_qml_module(velmo_nethelpers
    URI NetHelpers
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/NetHelpers
    SOURCES qml/registration/nethelpersforeign.h
)
target_include_directories(velmo_nethelpers PUBLIC ${CMAKE_SOURCE_DIR}/qml/registration)
target_link_libraries(velmo_nethelpers PUBLIC velmo_kernel PRIVATE Qt6::Qml)

# Debian's Qt5Compat.GraphicalEffects.private ships without its type
# information file, which qmllint reports as a warning in every document that
# uses the effects. Give qmllint a copy of that module with an empty one.
set(VELMO_GFX_PRIVATE "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}/Qt5Compat/GraphicalEffects/private")
if(EXISTS "${VELMO_GFX_PRIVATE}/qmldir" AND NOT EXISTS "${VELMO_GFX_PRIVATE}/plugins.qmltypes")
    set(lint_imports "${CMAKE_BINARY_DIR}/qmllint-imports")
    file(GLOB gfx_private_files "${VELMO_GFX_PRIVATE}/*")
    file(COPY ${gfx_private_files} DESTINATION "${lint_imports}/Qt5Compat/GraphicalEffects/private")
    file(WRITE "${lint_imports}/Qt5Compat/GraphicalEffects/private/plugins.qmltypes"
        "import QtQuick.tooling 1.2\n\nModule {}\n")
    set_property(TARGET velmo_qml APPEND PROPERTY QT_QML_IMPORT_PATH "${lint_imports}")
endif()
