// The PDF operators of one destination page, as text: graphics state,
// transformation, clipping, stroking and placed XObjects.
#pragma once
#include <string>

class PdfContentStream {
 public:
  void saveState();
  // Ignored without a matching saveState, so the page stays balanced.
  void restoreState();
  void concat(double a, double b, double c, double d, double e, double f);
  void clipRect(double x, double y, double width, double height);
  void strokeColor(double red, double green, double blue);
  void fillColor(double red, double green, double blue);
  void lineWidth(double width);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void stroke();
  void setGraphicsState(const std::string& name);
  void drawXObject(const std::string& name);

  int depth() const { return depth_; }
  // The operators, with every state still open closed.
  std::string finish() const;

  // A number as PDF writes it: fixed point, no exponent, trailing zeros cut;
  // not-a-number gives 0 and magnitudes are kept within what readers take.
  static std::string number(double value);

 private:
  void operands(std::initializer_list<double> values);

  std::string text_;
  int depth_ = 0;
};
