# The include check on a small tree of its own: every form of include that
# crosses a rule is reported, and what the rules allow passes.
#
#   cmake -DQUORVEL_CHECK=<check-includes.cmake> -DWORK=<empty folder> -P test-check-includes.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/rules.txt "src/core=src/platform\nsrc/ops=src/platform,src/core\nsrc/platform=\n"
           "src/qt=src/core,src/platform,QT\nsrc/win32=src/core,src/platform,WINDOWS\n"
           "tools=src/core,src/ops,src/platform\n")
file(WRITE ${WORK}/src/platform/platform.h "#pragma once\n")
file(WRITE ${WORK}/src/ops/op.h "#pragma once\n#include \"core/calc.h\"\n#include <vector>\n")
file(WRITE ${WORK}/src/win32/win.h "#pragma once\n#include <windows.h>\n")
file(WRITE ${WORK}/src/qt/view.h
     "#pragma once\n#include <QWidget>\n#include \"core/calc.h\"\n#include \"gen.moc\"\n")
file(WRITE ${WORK}/tools/tool.cpp "#include \"ops/op.h\"\n// #include \"qt/view.h\"\n")

function(run_check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQUORVEL_SOURCE_DIR=${WORK}
                          -DQUORVEL_RULES=${WORK}/rules.txt -P ${QUORVEL_CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_failure AND rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks its rules:\n${out}")
  elseif(NOT expect_failure AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the check failed a tree that keeps its rules:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# A tree that keeps every rule (a comment names no include).
file(WRITE ${WORK}/src/core/calc.h "#pragma once\n#include \"platform/platform.h\"\n#include <string>\n")
run_check(FALSE)

# Each way of writing an include that crosses a layer.
file(WRITE ${WORK}/src/core/calc.h
     "#pragma once\n#include <ops/op.h>\n# include \"qt/view.h\"\n"
     "  #include \"../win32/win.h\"\n\t#  include<QString>\n#include <windows.h>\n")
file(WRITE ${WORK}/src/extra/new.h "#pragma once\n")
run_check(TRUE)
string(REGEX REPLACE "[ \t\r\n]+" " " out "${out}")
foreach(expected IN ITEMS "src/core/calc.h includes ops/op.h (src/ops/)"
                          "src/core/calc.h includes qt/view.h (src/qt/)"
                          "src/core/calc.h includes ../win32/win.h (src/win32/)"
                          "src/core/calc.h includes QString, a QT header"
                          "src/core/calc.h includes windows.h, a WINDOWS header"
                          "src/extra/ holds C++ files but has no include rule")
  string(FIND "${out}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not say \"${expected}\":\n${out}")
  endif()
endforeach()
foreach(unexpected IN ITEMS "src/ops/op.h includes" "src/qt/view.h includes" "tools/tool.cpp")
  string(FIND "${out}" "${unexpected}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "the check refused what the rules allow (\"${unexpected}\"):\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
