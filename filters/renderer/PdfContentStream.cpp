// Writes PDF content-stream operators.
#include "PdfContentStream.h"

#include <charconv>
#include <cmath>

// Each operand is followed by a space, so the caller can append its operator name directly after
// the last one.
void PdfContentStream::operands(std::initializer_list<double> values) {
  for (double value : values) {
    text_ += number(value);
    text_ += ' ';
  }
}

void PdfContentStream::saveState() {
  text_ += "q\n";
  ++depth_;
}

void PdfContentStream::restoreState() {
  if (depth_ == 0) return;
  text_ += "Q\n";
  --depth_;
}

void PdfContentStream::concat(double a, double b, double c, double d, double e, double f) {
  operands({a, b, c, d, e, f});
  text_ += "cm\n";
}

// The re operator builds the rectangle, W intersects the clip with it and n ends the path
// unpainted. The clip can only shrink until the enclosing state is restored.
void PdfContentStream::clipRect(double x, double y, double width, double height) {
  operands({x, y, width, height});
  text_ += "re W n\n";
}

void PdfContentStream::strokeColor(double red, double green, double blue) {
  operands({red, green, blue});
  text_ += "RG\n";
}

void PdfContentStream::fillColor(double red, double green, double blue) {
  operands({red, green, blue});
  text_ += "rg\n";
}

void PdfContentStream::lineWidth(double width) {
  operands({width});
  text_ += "w\n";
}

void PdfContentStream::moveTo(double x, double y) {
  operands({x, y});
  text_ += "m\n";
}

void PdfContentStream::lineTo(double x, double y) {
  operands({x, y});
  text_ += "l\n";
}

void PdfContentStream::stroke() {
  text_ += "S\n";
}

void PdfContentStream::setGraphicsState(const std::string& name) {
  text_ += "/" + name + " gs\n";
}

void PdfContentStream::drawXObject(const std::string& name) {
  text_ += "/" + name + " Do\n";
}

std::string PdfContentStream::finish() const {
  // Closing works on a copy, so depth_ stays as it is and drawing may go on after a call.
  std::string text = text_;
  for (int i = 0; i < depth_; ++i) text += "Q\n";
  return text;
}

std::string PdfContentStream::number(double value) {
  // Far beyond any page; keeps the fixed-point text short.
  constexpr double kLimit = 1.0e9;
  // This must come before the clamp: fmin and fmax drop a not-a-number operand, so it would come
  // out as 1000000000.
  if (std::isnan(value)) value = 0.0;
  value = std::fmax(-kLimit, std::fmin(kLimit, value));
  char buffer[64];
  // At most 17 characters result (sign, ten digits, point, five decimals), so the buffer suffices.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
  std::string text(buffer, result.ptr);
  if (text.find('.') != std::string::npos) {
    // 25.20000 becomes 25.2, while 1.00000 becomes "1." and then loses its point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.000001 rounds to -0.00000, which the trimming has cut to -0.
  if (text == "-0") text = "0";
  return text;
}
