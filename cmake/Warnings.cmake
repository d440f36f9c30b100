# Warning flags shared by every target of the project.
add_library(purgatron_warnings INTERFACE)
target_compile_options(purgatron_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(PURGATRON_WERROR)
    target_compile_options(purgatron_warnings INTERFACE -Werror)
endif()
if(PURGATRON_SANITIZE)
    target_compile_options(purgatron_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(purgatron_warnings INTERFACE -fsanitize=address,undefined)
endif()
