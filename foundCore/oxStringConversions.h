#ifndef OX_FOUNDCORE_OXSTRINGCONVERSIONS_H
#define OX_FOUNDCORE_OXSTRINGCONVERSIONS_H

#include <string>

/// Text of value in base 2 to 36 (lower-case digits, no prefix); other bases
/// give the decimal text. OxINT2STRING(42, 10) is "42".
std::string OxINT2STRING(unsigned int value, unsigned int base = 10);

/// The shortest text that reads back to exactly the same double, in the
/// C locale whatever the process locale: 0.1 gives "0.1", 2 gives "2",
/// 1e21 gives "1e+21", -0.000125 gives "-0.000125"; "nan", "inf", "-inf".
std::string OxDOUBLE2STRING(double value);

/// The number at the start of text (after blanks; a leading "+" is allowed;
/// "inf" and "nan" are read), independent of the locale. Text that does not
/// begin with a number gives 0; *ok, when given, says whether a number was
/// read. Out-of-range magnitudes give +-inf or 0.
double OxSTRING2DOUBLE(std::string const& text, bool* ok = nullptr);

#endif
