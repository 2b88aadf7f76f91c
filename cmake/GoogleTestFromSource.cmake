# With TABLEAU_GTEST_SOURCE_DIR set (cross builds, where no GoogleTest library for the target
# is installed), GoogleTest is built from those sources, e.g. Debian's /usr/src/googletest, and
# answers the find_package(GTest) of the tests.
set(TABLEAU_GTEST_SOURCE_DIR "" CACHE PATH "Build GoogleTest from these sources")
if(TABLEAU_GTEST_SOURCE_DIR)
    include(FetchContent)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    FetchContent_Declare(GTest SOURCE_DIR ${TABLEAU_GTEST_SOURCE_DIR} OVERRIDE_FIND_PACKAGE)
    FetchContent_MakeAvailable(GTest)
endif()
