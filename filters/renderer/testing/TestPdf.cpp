// The test PDF generator: cairo draws the pages, qpdf sets the boxes and
// rotations that cairo does not write.
#include "TestPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "TextLayout.h"

namespace testpdf {
namespace {

// Draws the requested pages with cairo in one pass, then reopens the finished file with qpdf only
// if a page is turned or the media box is moved. Two more writers also use qpdf, one to save a
// document without pages and one to edit the last page's resources. The rest build PDFs as plain
// text: they fill a list of object bodies whose position fixes the object number, and
// writeObjectsPdf adds the cross-reference table. The writers return false on failure, and
// exceptions from qpdf are turned into false too.
void fillCorner(cairo_t* cr, Corner corner, double x, double y, double side) {
  Rgb c = cornerColor(corner);
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  cairo_rectangle(cr, x, y, side, side);
  cairo_fill(cr);
}

// cairo's y axis points down; the corner names are those of the PDF page.
void drawCorners(cairo_t* cr, double w, double h) {
  // The shorter side sets the size, so the squares stay square and apart on any page shape: 612 x
  // 792 gives 122.4.
  double side = std::fmin(w, h) * 0.2;
  fillCorner(cr, Corner::kTopLeft, 0, 0, side);
  fillCorner(cr, Corner::kTopRight, w - side, 0, side);
  fillCorner(cr, Corner::kBottomLeft, 0, h - side, side);
  fillCorner(cr, Corner::kBottomRight, w - side, h - side, side);
}

void drawNumber(cairo_t* cr, int number, double w, double h) {
  char text[32];
  std::snprintf(text, sizeof text, "PAGE %d", number);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, std::fmin(w, h) / 10.0);
  cairo_move_to(cr, w * 0.3, h * 0.5);
  cairo_show_text(cr, text);
}

// A page of a long document: text lines, curves and a noise image.
void drawHeavy(cairo_t* cr, int number, double w, double h) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 7.0);
  for (int line = 0; line < 90; ++line) {
    cairo_move_to(cr, w * 0.1, h * 0.1 + line * 7.5);
    cairo_show_text(cr, "The quick brown fox jumps over the lazy dog; 0123456789 ABCDEFGHIJ.");
  }
  cairo_set_line_width(cr, 0.5);
  for (int i = 0; i < 1200; ++i) {
    // The page number shifts the sequence, so each page gets other curves but the same ones on
    // every run. fmod keeps the control points inside the page.
    double t = i + number;
    cairo_move_to(cr, w * 0.25, h * 0.2);
    cairo_curve_to(cr, std::fmod(t * 37, w), std::fmod(t * 53, h), std::fmod(t * 71, w),
                   std::fmod(t * 29, h), w * 0.75, h * 0.8);
    cairo_set_source_rgb(cr, (i % 3) / 2.0, (i % 5) / 4.0, (i % 7) / 6.0);
    cairo_stroke(cr);
  }
  const int side = 160;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
  // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards;
  // without them it may use stale contents.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  uint32_t seed = 2166136261u ^ static_cast<uint32_t>(number);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side * 4; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // Rows are stride bytes apart, which may be more than side * 4. The seed wraps at 32 bits;
      // its top byte loses its low four bits, so 0xAB becomes 0xA0.
      data[y * stride + x] = static_cast<unsigned char>((seed >> 24) & 0xF0);
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_set_source_surface(cr, image, w * 0.6, h * 0.05);
  cairo_paint(cr);
  // The context holds its own reference to the image as its source, so this only gives up ours.
  cairo_surface_destroy(image);
}

bool drawDocument(const std::string& path, const DocSpec& spec) {
  // The surface takes its first size from pages[0], so an empty document has to be refused here.
  if (spec.pages.empty()) return false;
  TextLayout::prepareFonts();
  cairo_surface_t* surface =
      cairo_pdf_surface_create(path.c_str(), spec.pages[0].width, spec.pages[0].height);
  cairo_t* cr = cairo_create(surface);
  for (size_t i = 0; i < spec.pages.size(); ++i) {
    const PageSpec& page = spec.pages[i];
    // The size applies to the current page and has to be set before anything is drawn on it.
    cairo_pdf_surface_set_size(surface, page.width, page.height);
    // Painted first, because it covers the whole page and would hide the corners and the number.
    if (spec.background) {
      Rgb c = backgroundColor();
      cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
      cairo_paint(cr);
    }
    drawCorners(cr, page.width, page.height);
    drawNumber(cr, static_cast<int>(i) + 1, page.width, page.height);
    if (spec.heavy) drawHeavy(cr, static_cast<int>(i) + 1, page.width, page.height);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the end of the file, so the status is read after it to include write errors,
  // and before the surface is destroyed.
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool needsAdjusting(const DocSpec& spec) {
  if (spec.originX != 0.0 || spec.originY != 0.0) return true;
  for (const PageSpec& page : spec.pages) {
    if (page.rotate != 0) return true;
  }
  return false;
}

// Rewrites the drawn file in place with each page's /Rotate and the moved media box. Pages are
// matched to their specs by index.
bool adjust(const std::string& path, const DocSpec& spec) {
  try {
    QPDF pdf;
    pdf.processFile(path.c_str());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t i = 0; i < pages.size() && i < spec.pages.size(); ++i) {
      QPDFObjectHandle page = pages[i].getObjectHandle();
      const PageSpec& p = spec.pages[i];
      if (p.rotate != 0) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(p.rotate));
      if (spec.originX != 0.0 || spec.originY != 0.0) {
        // The box keeps its size: origin 10, 20 on a 612 x 792 page gives [10 20 622 812].
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                         spec.originX, spec.originY, spec.originX + p.width,
                                         spec.originY + p.height)));
        char shift[64];
        // Shifts the content by the same amount as the box; without it the drawing would stay at
        // the old origin and be partly cut off.
        std::snprintf(shift, sizeof shift, "q 1 0 0 1 %g %g cm\n", spec.originX, spec.originY);
        // True puts the stream before the page's content and false after it, so q and Q enclose
        // the content. The newline before Q keeps it apart from the last operator.
        pages[i].addPageContents(pdf.newStream(std::string(shift)), true);
        pages[i].addPageContents(pdf.newStream(std::string("\nQ\n")), false);
      }
    }
    // qpdf still reads from the source while it writes, so the output needs its own name and
    // replaces the source only once complete.
    std::string adjusted = path + ".adjusted";
    QPDFWriter writer(pdf, adjusted.c_str());
    writer.write();
    return std::rename(adjusted.c_str(), path.c_str()) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The corners are those of the page before /Rotate: with a rotation of 90 the red bottom-left
// square is seen at the top left. The last return serves only values outside the enum.
Rgb cornerColor(Corner corner) {
  switch (corner) {
    case Corner::kBottomLeft:
      return {255, 0, 0};
    case Corner::kBottomRight:
      return {0, 255, 0};
    case Corner::kTopLeft:
      return {0, 0, 255};
    case Corner::kTopRight:
      return {255, 200, 0};
  }
  return {0, 0, 0};
}

Rgb backgroundColor() {
  return {150, 150, 150};
}

// A count of zero or less gives a document without pages, which writePdf refuses.
DocSpec pages(int count, double width, double height) {
  DocSpec spec;
  for (int i = 0; i < count; ++i) spec.pages.push_back({width, height, 0});
  return spec;
}

bool writePdf(const std::string& path, const DocSpec& spec) {
  if (!drawDocument(path, spec)) return false;
  return !needsAdjusting(spec) || adjust(path, spec);
}

// Goes through qpdf because drawDocument needs at least one page.
bool writeZeroPagePdf(const std::string& path) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool writeBrokenPdf(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\nthis is no PDF at all\n%%EOF\n";
  return static_cast<bool>(out);
}

// Makes a loop: the last page's resources lead to the page tree, which leads back to that page. A
// count below 1 fails in writePdf, so all.back() has a page to return.
bool writePageTreeInResourcesPdf(const std::string& path, int count) {
  if (!writePdf(path, pages(count))) return false;
  try {
    QPDF pdf;
    pdf.processFile(path.c_str());
    // This handle is an indirect reference, so /Tree below names the same tree object instead of
    // holding a copy.
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(pdf).getAllPages();
    // Direct, as a damaged page's dictionary is read back.
    QPDFObjectHandle page = all.back().getObjectHandle();
    QPDFObjectHandle resources = page.getKey("/Resources").shallowCopy();
    resources.replaceKey("/Tree", tree);
    page.replaceKey("/Resources", resources);
    std::string edited = path + ".edited";
    QPDFWriter writer(pdf, edited.c_str());
    writer.write();
    return std::rename(edited.c_str(), path.c_str()) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Notes the byte offset of each object while appending it. The header takes 9 bytes, so object 1
// has the entry "0000000009 00000 n ". Bodies are written as given, unchecked.
bool writeObjectsPdf(const std::string& path, const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = out.size();
  // Object 0 heads the free list, so the table and /Size count one more than the objects: two
  // objects give 3.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char entry[32];
    // Each entry must be exactly 20 bytes, including the space before the newline, since readers
    // find entries by multiplication.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  // Binary mode, as translated line ends would shift the offsets.
  std::ofstream file(path, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

namespace {

std::string ref(size_t number) {
  return std::to_string(number) + " 0 R";
}

const char kLine[] = "<< /Length 18 >>\nstream\n0 0 m 99 99 l S\nendstream";

}  // namespace

bool writePageTreeChainPdf(const std::string& path, int levels) {
  // 1 catalog, 2 .. levels + 1 the nodes, then the page and its content.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
  // With 3 levels the nodes are 2 to 4, the page is 5 and its content 6. Levels must be at least
  // 1, or the page would name the catalog as its parent.
  size_t page = static_cast<size_t>(levels) + 2;
  for (size_t node = 2; node < page; ++node) {
    std::string parent = node > 2 ? " /Parent " + ref(node - 1) : "";
    objects.push_back("<< /Type /Pages" + parent + " /Kids [" + ref(node + 1) + "] /Count 1 >>");
  }
  objects.push_back("<< /Type /Page /Parent " + ref(page - 1) +
                    " /MediaBox [0 0 612 792] /Contents " + ref(page + 1) + " >>");
  objects.push_back(kLine);
  return writeObjectsPdf(path, objects);
}

bool writeFormChainPdf(const std::string& path, int links) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /XObject << /X 5 0 R >> >> >>",
      "<< /Length 5 >>\nstream\n/X Do\nendstream"};
  // With 2 links the forms are 5 and 6: form 5 names 6 as /X, while form 6 still runs /X Do but
  // has no resources of its own.
  for (size_t form = 5; form < 5 + static_cast<size_t>(links); ++form) {
    std::string next = form + 1 < 5 + static_cast<size_t>(links)
                           ? "/Resources << /XObject << /X " + ref(form + 1) + " >> >> "
                           : "";
    objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 99 99] " + next +
                      "/Length 5 >>\nstream\n/X Do\nendstream");
  }
  return writeObjectsPdf(path, objects);
}

bool writeManyPagesPdf(const std::string& path, int count) {
  // Object 2 is held by an empty string until the loop has collected the kids; the first page is
  // therefore object 4.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", kLine};
  std::string kids;
  for (int i = 0; i < count; ++i) {
    size_t page = objects.size() + 1;
    kids += (i ? " " : "") + ref(page);
    objects.push_back("<< /Type /Page /Parent 2 0 R /Contents 3 0 R /Resources << >> >>");
  }
  // The media box stands on the tree node and is inherited, which keeps the page objects short.
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) +
               " /MediaBox [0 0 612 792] >>";
  return writeObjectsPdf(path, objects);
}

}  // namespace testpdf
