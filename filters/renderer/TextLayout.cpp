// TextLayout on pango and cairo's PDF surface, with a font map of its own,
// released with the layout.
#include "TextLayout.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "FontAlias.h"

// Builds with the address sanitizer check for leaks, libFuzzer after every
// input.
#if defined(__SANITIZE_ADDRESS__)
#define RENDERER_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RENDERER_LEAK_CHECKED 1
#endif
#endif
#ifdef RENDERER_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

struct TextLayout::Impl {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
};

namespace {

// Far beyond any text a page holds; keeps pango's units within an int.
constexpr double kMaxPoints = 100000.0;

struct LayoutUnref {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct DescriptionFree {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutUnref>;
using DescriptionPtr = std::unique_ptr<PangoFontDescription, DescriptionFree>;

int pangoUnits(double points) {
  return static_cast<int>(std::lround(points * PANGO_SCALE));
}

double points(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

double component(double value) {
  return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

DescriptionPtr describe(const std::string& fontName, double size, bool bold) {
  FontFace face = fontFaceFor(fontName);
  DescriptionPtr description(pango_font_description_new());
  if (!face.family.empty())
    pango_font_description_set_family(description.get(), face.family.c_str());
  pango_font_description_set_weight(description.get(),
                                    face.bold || bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description.get(),
                                   face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Absolute: one point a unit, whatever resolution pango assumes.
  pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
  return description;
}

// pango has no thick underline; a single one stands in for it.
PangoUnderline underlineOf(UnderlineStyle style) {
  switch (style) {
    case 1:
    case 2:
      return PANGO_UNDERLINE_SINGLE;
    case 3:
      return PANGO_UNDERLINE_DOUBLE;
    default:
      return PANGO_UNDERLINE_NONE;
  }
}

PangoAlignment alignmentOf(TextAlignment alignment) {
  if (alignment == kAlignRight) return PANGO_ALIGN_RIGHT;
  if (alignment == kAlignCenter) return PANGO_ALIGN_CENTER;
  return PANGO_ALIGN_LEFT;
}

// Set when a font map's data is released, the last step of its
// finalization.
struct Finalized {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  // A font map someone else still holds is not waited for long.
  void wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(5), [this] { return done; });
  }
};

void notifyFinalized(gpointer data) {
  auto* finalized = static_cast<std::shared_ptr<Finalized>*>(data);
  {
    std::lock_guard<std::mutex> lock((*finalized)->mutex);
    (*finalized)->done = true;
  }
  (*finalized)->changed.notify_all();
  delete finalized;
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void shape(PangoLayout* layout, const TextStyle& style) {
  if (style.width > 0.0) {
    pango_layout_set_width(layout, pangoUnits(style.width));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, alignmentOf(style.alignment));
    pango_layout_set_justify(layout, style.alignment == kAlignJustified);
  } else {
    // Line and paragraph separators are shown, not obeyed.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  PangoUnderline underline = underlineOf(style.underline);
  if (underline != PANGO_UNDERLINE_NONE) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(underline));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
}

}  // namespace

void TextLayout::prepareFonts() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // fontconfig's configuration is loaded here, once, and kept to the end.
  // The leak check cannot follow all of fontconfig's pointers into it, so
  // it would count the configuration as lost until FcFini frees it.
#ifdef RENDERER_LEAK_CHECKED
  __lsan_disable();
#endif
  FcInit();
#ifdef RENDERER_LEAK_CHECKED
  __lsan_enable();
#endif
  std::atexit([] {
    cairo_debug_reset_static_data();
    FcFini();
  });
}

TextLayout::TextLayout() : impl_(std::make_unique<Impl>()) {
  prepareFonts();
  impl_->fontMap = pango_cairo_font_map_new();
  impl_->context = pango_font_map_create_context(impl_->fontMap);
  cairo_font_options_t* options = cairo_font_options_create();
  // Outlines and advances as the font has them: a PDF is not drawn on a
  // pixel grid.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(impl_->context, options);
  cairo_font_options_destroy(options);
}

TextLayout::~TextLayout() {
  // pango matches fonts on a thread of the font map's own, whose jobs hold
  // the map; it is finalized when the last of them ends. Waiting for that
  // leaves fontconfig idle once the layout is gone.
  auto finalized = std::make_shared<Finalized>();
  g_object_set_qdata_full(G_OBJECT(impl_->fontMap), g_quark_from_static_string("renderer-layout"),
                          new std::shared_ptr<Finalized>(finalized), notifyFinalized);
  g_object_unref(impl_->context);
  g_object_unref(impl_->fontMap);
  finalized->wait();
}

namespace {

bool canLayOut(const std::string& text, const TextStyle& style) {
  return style.size > 0.0 && style.size <= kMaxPoints && style.width <= kMaxPoints &&
         text.size() <= static_cast<size_t>(INT_MAX);
}

// The text laid out in the style. The base direction is the style's, never
// one pango guesses from the text, so left and right stay where they are.
LayoutPtr makeLayout(PangoContext* context, const std::string& text, const TextStyle& style) {
  pango_context_set_base_dir(context,
                             style.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  LayoutPtr layout(pango_layout_new(context));
  pango_layout_set_auto_dir(layout.get(), FALSE);
  pango_layout_set_text(layout.get(), valid, -1);
  g_free(valid);
  pango_layout_set_font_description(layout.get(),
                                    describe(style.fontName, style.size, style.bold).get());
  shape(layout.get(), style);
  return layout;
}

}  // namespace

bool TextLayout::measure(const std::string& text, const TextStyle& style, double& width,
                         double& height) {
  width = height = 0.0;
  if (!canLayOut(text, style)) return false;
  if (text.empty()) return true;
  LayoutPtr layout = makeLayout(impl_->context, text, style);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  width = style.width > 0.0 ? style.width : points(logical.width);
  height = points(logical.height);
  return true;
}

bool TextLayout::draw(const std::string& text, const TextStyle& style, TextDrawing& out) {
  out = TextDrawing();
  if (text.empty() || !canLayOut(text, style)) return false;
  LayoutPtr layout = makeLayout(impl_->context, text, style);

  // The page holds everything the layout inks or takes room for.
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout.get(), &ink, &logical);
  double width = style.width > 0.0 ? style.width : 0.0;
  double left = std::min({points(ink.x), points(logical.x), 0.0});
  double top = std::min(points(ink.y), points(logical.y));
  double right = std::max({points(ink.x + ink.width), points(logical.x + logical.width), width});
  double bottom = std::max(points(ink.y + ink.height), points(logical.y + logical.height));
  double pageWidth = right - left, pageHeight = bottom - top;
  if (!(pageWidth > 0.0) || !(pageHeight > 0.0)) return false;

  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendTo, &pdf, pageWidth, pageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, component(style.red), component(style.green), component(style.blue),
                        std::isfinite(style.alpha) ? component(style.alpha) : 1.0);
  cairo_move_to(cr, -left, -top);
  pango_cairo_show_layout(cr, layout.get());
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && !pdf.empty();
  cairo_surface_destroy(surface);
  if (!ok) return false;

  out.pdf = std::move(pdf);
  out.pageWidth = pageWidth;
  out.pageHeight = pageHeight;
  // cairo's y runs down from the page's top; the PDF's up from its bottom.
  out.layoutOrigin = {-left, pageHeight + top};
  out.baseline = points(pango_layout_get_baseline(layout.get()));
  out.layoutWidth = width > 0.0 ? width : points(logical.width);
  out.layoutHeight = points(logical.height);
  return true;
}

std::string TextLayout::matchedFamily(const std::string& fontName, bool bold) {
  DescriptionPtr wanted = describe(fontName, 12.0, bold);
  PangoFont* font = pango_font_map_load_font(impl_->fontMap, impl_->context, wanted.get());
  if (!font) return std::string();
  DescriptionPtr found(pango_font_describe(font));
  const char* family = pango_font_description_get_family(found.get());
  std::string name = family ? family : "";
  g_object_unref(font);
  return name;
}
