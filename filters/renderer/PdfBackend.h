// The PDF documents behind PdfRenderer: the source it reads and the
// destination it builds. Each source page reaches the destination as a form
// XObject, so its content, fonts and images pass through unchanged. Every
// library failure ends here as a false or empty result.
#pragma once
#include <memory>
#include <string>

#include "RendererTypes.h"

class QPDFObjectHandle;

class PdfBackend {
 public:
  PdfBackend();
  ~PdfBackend();
  PdfBackend(const PdfBackend&) = delete;
  PdfBackend& operator=(const PdfBackend&) = delete;

  enum class SourceStatus {
    kOpened,
    kUnreadable,    // not a PDF qpdf can read
    kTreeTooDeep,   // a page tree past RendererLimits' depth
    kTooManyPages,  // more pages than RendererLimits takes
  };
  // Opens the source; its page tree is checked before its pages are read.
  SourceStatus openSource(const std::string& path);
  void closeSource();
  bool hasSource() const;
  int sourcePageCount() const;
  // A box of a source page (from 1) in the page's own coordinates, with the
  // page's rotation (0, 90, 180 or 270); box 0 media, 1 crop, 2 bleed,
  // 3 trim, 4 art. False, with all fields 0, for no such page or box.
  bool sourcePageBox(int page, int box, PageRect& rect) const;

  // Starts an empty destination document.
  bool createDestination();
  bool hasDestination() const;
  // Starts collecting the resources of a new destination page.
  void beginPage();
  // The resource name under which source page `page` is placed on the
  // current page; empty when the page cannot be read, or when its objects
  // nest deeper than RendererLimits takes (resourcesTooDeep then says so).
  std::string sourcePageForm(int page);
  bool resourcesTooDeep() const;
  // Makes page 1 of a PDF that renderer drew itself (text, from
  // TextLayout) a form XObject of the destination. Returns its id, from 1,
  // for placeForm; 0 when the PDF cannot be read.
  int formFromPdf(std::string pdf);
  // The resource name under which form `id` is placed on the current page;
  // empty for no such form.
  std::string placeForm(int id);
  // The resource name, on the current page, of a graphics state with this
  // stroke alpha (0 to 1).
  std::string strokeAlphaState(float alpha);
  // Adds the page with this media box and content to the destination.
  bool endPage(const PageRect& mediaBox, const std::string& content);
  int destinationPageCount() const;
  // Writes the destination to fd, which the call closes; false when any
  // part could not be written.
  bool writeDestination(int fd);
  void closeDestination();

 private:
  QPDFObjectHandle mediaBoxFor(const PageRect& box);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
