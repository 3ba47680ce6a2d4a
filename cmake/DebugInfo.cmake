# Debug information is kept compressed, in the objects and in the programs: each test program
# links the whole client, and uncompressed the builds outgrow a small CI disk.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz ZB_HAS_GZ)
check_linker_flag(CXX -gz ZB_LINK_HAS_GZ)
if(ZB_HAS_GZ AND ZB_LINK_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
