#pragma once

// A preprocessor loop over up to 256 arguments, for records declared one field a line.

#define VEXO_PP_PARENS ()
#define VEXO_PP_EXPAND(...) VEXO_PP_EXPAND4(VEXO_PP_EXPAND4(VEXO_PP_EXPAND4(VEXO_PP_EXPAND4(__VA_ARGS__))))
#define VEXO_PP_EXPAND4(...) VEXO_PP_EXPAND3(VEXO_PP_EXPAND3(VEXO_PP_EXPAND3(VEXO_PP_EXPAND3(__VA_ARGS__))))
#define VEXO_PP_EXPAND3(...) VEXO_PP_EXPAND2(VEXO_PP_EXPAND2(VEXO_PP_EXPAND2(VEXO_PP_EXPAND2(__VA_ARGS__))))
#define VEXO_PP_EXPAND2(...) VEXO_PP_EXPAND1(VEXO_PP_EXPAND1(VEXO_PP_EXPAND1(VEXO_PP_EXPAND1(__VA_ARGS__))))
#define VEXO_PP_EXPAND1(...) __VA_ARGS__

// VEXO_PP_FOR_EACH(M, a, b, c) is M(a) M(b) M(c).
#define VEXO_PP_FOR_EACH(macro, ...) __VA_OPT__(VEXO_PP_EXPAND(VEXO_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define VEXO_PP_FOR_EACH_HELPER(macro, first, ...)                                                             \
    macro(first) __VA_OPT__(VEXO_PP_FOR_EACH_AGAIN VEXO_PP_PARENS(macro, __VA_ARGS__))
#define VEXO_PP_FOR_EACH_AGAIN() VEXO_PP_FOR_EACH_HELPER
