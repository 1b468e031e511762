# Warnings and sanitizers shared by every target of the project.
add_library(varo_compile_options INTERFACE)
add_library(Varo::compile_options ALIAS varo_compile_options)
target_compile_options(varo_compile_options INTERFACE -Wall -Wextra $<$<BOOL:${VARO_WERROR}>:-Werror>)
target_compile_definitions(varo_compile_options INTERFACE
  QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

if(VARO_SANITIZE)
  set(VARO_SANITIZER_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                             -fno-sanitize=vptr -fno-omit-frame-pointer)
  add_compile_options(${VARO_SANITIZER_OPTIONS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(VARO_TSAN)
  if(VARO_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot run beside AddressSanitizer: turn VARO_SANITIZE off")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
