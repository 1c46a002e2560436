# lld, where the system has it, links the program and the test programs
# several times faster than the default linker, their debug information
# included; without it the default linker does the same job.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMARIN_HAVE_LLD)
if(VELMARIN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
