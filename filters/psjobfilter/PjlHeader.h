// The table-driven PJL job header, written between "@PJL JOB" and
// "@PJL ENTER LANGUAGE = POSTSCRIPT" of each PJL job. Each PJL item names a
// job option; the Syntax entry that matches its value gives a template whose
// placeholders take further options' values. The same filling writes the
// code of PostScript items in place of feature blocks.
#pragma once
#include <cups/cups.h>

#include <string>

#include "common/PsWriter.h"
#include "psjobfilter/JobTicketTables.h"

// Limits of the header's texts.
constexpr int kPjlArgumentMax = 30;            // arguments a template takes
constexpr size_t kPjlArgumentValueMax = 1027;  // bytes of one argument
constexpr size_t kPjlTextMax = 2047;           // converted template, finished text
constexpr size_t kPjlContinuationMax = 4095;   // joined "name#01", "name#02", ...
constexpr size_t kPjlPageListMax = 2047;       // joined page-number options
constexpr size_t kPjlJobNameMax = 1024;        // the job name in form C

// One argument value, filled in by bWrappedCupsGetOption.
struct stPjlArgument {
  // 0 the option's text; 1 decoded from hexadecimal text; 2 the decoded raw
  // bytes ("JobTicketDesType"); 3 the decoded bytes as upper-case
  // hexadecimal again ("JobTicketAesType").
  int kind = 0;
  std::string value;  // its bytes; the length is value.size()
};

// Writes every PJL item of the tables whose job option is present, in
// serial order (0 to 999), through the wrapped writers.
void WritePJLHeader_TypeGeneral(char** argv, int numOptions, cups_option_t* options,
                                PsWriter* stream, stPsPjlTables* tables);

// Selects the Syntax entries for an option value and writes them: 0 when
// the last fill tried wrote its text, -1 otherwise.
int iCreatePjlDetail(stPsPjlTables* tables, int syntaxCount, const char* optionValue,
                     const stPjlSyntax* firstSyntax, int numOptions, cups_option_t* options,
                     PsWriter* stream);

// Fill one template with its arguments and write it: 0 written, -1 not.
int iCreatePjlGeneral(stPsPjlTables* tables, const stPjlSyntax* syntax, int numOptions,
                      cups_option_t* options, PsWriter* stream, int argCount);
int iCreateComplexPjlGeneral(stPsPjlTables* tables, const stPjlComplex* complex, int numOptions,
                             cups_option_t* options, PsWriter* stream, int argCount);

// A template's escapes and placeholders: backslash-n becomes a line feed,
// "%" with one or two digits becomes "%s" (unless it follows a "%"). Writes
// at most length - 1 bytes and a NUL.
void vSwapArgument(const char* templateText, char* out, size_t length);

// One argument's value: the option, else its continuation parts, with the
// job name in form C, a page-number list for "PageNumber", and the
// encodings of the tables' lists. False when there is no value.
bool bWrappedCupsGetOption(stPsPjlTables* tables, const char* name, int numOptions,
                           cups_option_t* options, stPjlArgument* argument);

// The name is in the encode, raw-byte or re-hex list (exact comparison).
bool bEncodeType(const stPsPjlTables* tables, const char* name);
bool bEncodeDesType(const stPsPjlTables* tables, const char* name);
bool bEncodeAesType(const stPsPjlTables* tables, const char* name);

// The upper-case hexadecimal of the bytes, as long as the argument's value
// already is (the decoded bytes of that many hexadecimal digits).
void vHex2Ascii(stPjlArgument* argument, const unsigned char* bytes);
