// PdfBackend on qpdf: pages of the source become form XObjects in the
// destination; the destination is written with QPDFWriter.
#include "PdfBackend.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <qpdf/Pl_Concatenate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <utility>
#include <vector>

#include "CopyDepthCheck.h"
#include "Logger.h"
#include "PageTreeCheck.h"
#include "RendererLimits.h"

namespace {

// A PDF renderer drew itself; its page is drawn through a form that reads
// the bytes when the destination is written, so both stay until then.
struct DrawnPdf {
  std::string bytes;
  std::unique_ptr<QPDF> pdf;
  QPDFObjectHandle form;
};

}  // namespace

struct PdfBackend::Impl {
  std::unique_ptr<QPDF> source;
  std::vector<QPDFPageObjectHelper> pages;
  // Before the destination, so they outlive it.
  std::vector<std::unique_ptr<DrawnPdf>> drawn;  // form id - 1
  std::unique_ptr<QPDF> destination;
  std::map<int, QPDFObjectHandle> forms;        // by source page
  std::map<int, QPDFObjectHandle> alphaStates;  // by alpha in thousandths
  QPDFObjectHandle pageXObjects;
  QPDFObjectHandle pageExtGStates;
  // Every page of a pass has the same box: one array serves them all.
  PageRect mediaBox;
  QPDFObjectHandle mediaBoxArray;
  int pageCount = 0;
  // What the destination copied of the source so far, as qpdf keeps it.
  CopyDepthCheck copyDepth{rendererLimits().maxResourceDepth};
  bool resourcesTooDeep = false;
};

namespace {

void logFailure(const char* what, const std::exception& e) {
  Logger log("PdfBackend", what);
  log.Log("%s", e.what());
}

int normalizedRotation(QPDFPageObjectHelper& page) {
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  if (!rotate.isNumber()) return 0;
  double value = rotate.getNumericValue();
  if (!std::isfinite(value) || std::fabs(value) > 1.0e6) return 0;
  long long degrees = std::llround(value) % 360;
  if (degrees < 0) degrees += 360;
  return degrees % 90 == 0 ? static_cast<int>(degrees) : 0;
}

QPDFObjectHandle boxOf(QPDFPageObjectHelper& page, int box) {
  switch (box) {
    case 0:
      return page.getMediaBox();
    case 1:
      return page.getCropBox();
    case 2:
      return page.getBleedBox();
    case 3:
      return page.getTrimBox();
    case 4:
      return page.getArtBox();
    default:
      return QPDFObjectHandle::newNull();
  }
}

bool finite(const QPDFObjectHandle::Rectangle& r) {
  return std::isfinite(r.llx) && std::isfinite(r.lly) && std::isfinite(r.urx) &&
         std::isfinite(r.ury);
}

// An object of the source as an object of the destination: indirect ones
// through qpdf's foreign copy (each copied once), direct ones rebuilt.
QPDFObjectHandle copyToDestination(QPDF& destination, QPDFObjectHandle object) {
  if (!object.isInitialized()) return QPDFObjectHandle::newNull();
  if (object.isIndirect()) {
    // qpdf does not copy a page tree node (a broken file can point at one
    // from anywhere) and hands back an empty handle; left in a dictionary,
    // that handle would be read when the destination is destroyed.
    QPDFObjectHandle copy = destination.copyForeignObject(object);
    return copy.isInitialized() ? copy : QPDFObjectHandle::newNull();
  }
  if (object.isDictionary()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (const std::string& key : object.getKeys()) {
      copy.replaceKey(key, copyToDestination(destination, object.getKey(key)));
    }
    return copy;
  }
  if (object.isArray()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    for (int i = 0; i < object.getArrayNItems(); ++i) {
      copy.appendItem(copyToDestination(destination, object.getArrayItem(i)));
    }
    return copy;
  }
  return QPDFObjectHandle::parse(object.unparse());
}

// The bytes of a page's content for the form that draws it. One stream is
// handed on as it is stored, still encoded, so it is neither decoded nor
// compressed again; several are decoded and joined. A stream that cannot be
// read ends the content there, so the page is drawn as far as it can be.
class PageContent : public QPDFObjectHandle::StreamDataProvider {
 public:
  PageContent(std::vector<QPDFObjectHandle> streams, bool raw)
      : streams_(std::move(streams)), raw_(raw) {}
  void provideStreamData(QPDFObjGen const& /*og*/, Pipeline* pipeline) override {
    // Each pipeStreamData finishes its pipeline; the concatenation is
    // finished once, at the end.
    Pl_Concatenate joined("page content", pipeline);
    try {
      for (QPDFObjectHandle& stream : streams_) {
        stream.pipeStreamData(&joined, 0, raw_ ? qpdf_dl_none : qpdf_dl_generalized);
        if (!raw_) joined.write(reinterpret_cast<const unsigned char*>("\n"), 1);
      }
    } catch (const std::exception& e) {
      logFailure("PageContent", e);
    }
    joined.manualFinish();
  }

 private:
  std::vector<QPDFObjectHandle> streams_;
  bool raw_;
};

std::vector<QPDFObjectHandle> contentStreams(QPDFPageObjectHelper& page) {
  QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
  if (contents.isStream()) return {contents};
  std::vector<QPDFObjectHandle> streams;
  if (contents.isArray()) {
    for (int i = 0; i < contents.getArrayNItems(); ++i) {
      if (contents.getArrayItem(i).isStream()) streams.push_back(contents.getArrayItem(i));
    }
  }
  return streams;
}

// The page as a form XObject of the destination: unrotated, as its own
// content, clipped to its crop box, with its resources. Uninitialized when
// copying its parts would go deeper than the check allows.
QPDFObjectHandle formForPage(QPDF& destination, QPDFPageObjectHelper& page, CopyDepthCheck* depth) {
  std::vector<QPDFObjectHandle> streams = contentStreams(page);
  bool raw = streams.size() == 1;
  QPDFObjectHandle filter = QPDFObjectHandle::newNull();
  QPDFObjectHandle parms = QPDFObjectHandle::newNull();
  if (raw) {
    filter = streams[0].getDict().getKey("/Filter");
    parms = streams[0].getDict().getKey("/DecodeParms");
  }
  QPDFObjectHandle box = page.getCropBox();
  QPDFObjectHandle resources = page.getAttribute("/Resources", false);
  QPDFObjectHandle group = page.getAttribute("/Group", false);
  if (depth) {
    for (const QPDFObjectHandle& part : {filter, parms, box, resources, group}) {
      if (!depth->fits(part)) return QPDFObjectHandle();
    }
  }
  QPDFObjectHandle form = destination.newStream();
  QPDFObjectHandle dict = form.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  dict.replaceKey("/BBox", copyToDestination(destination, box));
  if (!resources.isNull()) dict.replaceKey("/Resources", copyToDestination(destination, resources));
  if (!group.isNull()) dict.replaceKey("/Group", copyToDestination(destination, group));
  form.replaceStreamData(std::make_shared<PageContent>(std::move(streams), raw),
                         copyToDestination(destination, filter),
                         copyToDestination(destination, parms));
  return form;
}

QPDFObjectHandle rectangleArray(const PageRect& rect) {
  return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
      rect.xLeft, rect.yTop, rect.xLeft + rect.width, rect.yTop + rect.height));
}

}  // namespace

PdfBackend::PdfBackend() : impl_(std::make_unique<Impl>()) {}

PdfBackend::~PdfBackend() = default;

PdfBackend::SourceStatus PdfBackend::openSource(const std::string& path) {
  closeSource();
  try {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processFile(path.c_str());
    const RendererLimits& limits = rendererLimits();
    switch (checkPageTree(*pdf, limits.maxPageTreeDepth, limits.maxSourcePages)) {
      case PageTreeVerdict::kTooDeep:
        return SourceStatus::kTreeTooDeep;
      case PageTreeVerdict::kTooManyPages:
        return SourceStatus::kTooManyPages;
      case PageTreeVerdict::kFits:
        break;
    }
    impl_->pages = QPDFPageDocumentHelper(*pdf).getAllPages();
    impl_->source = std::move(pdf);
    return SourceStatus::kOpened;
  } catch (const std::exception& e) {
    logFailure("openSource", e);
    impl_->pages.clear();
    return SourceStatus::kUnreadable;
  }
}

void PdfBackend::closeSource() {
  impl_->forms.clear();
  impl_->pages.clear();
  impl_->source.reset();
}

bool PdfBackend::hasSource() const {
  return impl_->source != nullptr;
}

int PdfBackend::sourcePageCount() const {
  return static_cast<int>(impl_->pages.size());
}

bool PdfBackend::sourcePageBox(int page, int box, PageRect& rect) const {
  rect = PageRect();
  if (page < 1 || page > sourcePageCount()) return false;
  try {
    QPDFPageObjectHelper& helper = impl_->pages[static_cast<size_t>(page) - 1];
    QPDFObjectHandle array = boxOf(helper, box);
    if (!array.isRectangle()) return false;
    QPDFObjectHandle::Rectangle r = array.getArrayAsRectangle();
    if (!finite(r)) return false;
    rect.xLeft = std::fmin(r.llx, r.urx);
    rect.yTop = std::fmin(r.lly, r.ury);
    rect.width = std::fabs(r.urx - r.llx);
    rect.height = std::fabs(r.ury - r.lly);
    if (!std::isfinite(rect.width) || !std::isfinite(rect.height)) {
      rect = PageRect();
      return false;
    }
    rect.rotation = normalizedRotation(helper);
    return true;
  } catch (const std::exception& e) {
    logFailure("sourcePageBox", e);
    rect = PageRect();
    return false;
  }
}

bool PdfBackend::createDestination() {
  try {
    auto pdf = std::make_unique<QPDF>();
    pdf->emptyPDF();
    impl_->destination = std::move(pdf);
    impl_->alphaStates.clear();
    impl_->forms.clear();
    impl_->drawn.clear();
    impl_->mediaBoxArray = QPDFObjectHandle();
    impl_->pageCount = 0;
    impl_->copyDepth = CopyDepthCheck(rendererLimits().maxResourceDepth);
    impl_->resourcesTooDeep = false;
    return true;
  } catch (const std::exception& e) {
    logFailure("createDestination", e);
    return false;
  }
}

bool PdfBackend::hasDestination() const {
  return impl_->destination != nullptr;
}

void PdfBackend::beginPage() {
  impl_->pageXObjects = QPDFObjectHandle::newDictionary();
  impl_->pageExtGStates = QPDFObjectHandle::newDictionary();
}

std::string PdfBackend::sourcePageForm(int page) {
  if (!impl_->destination || page < 1 || page > sourcePageCount()) return std::string();
  try {
    auto it = impl_->forms.find(page);
    if (it == impl_->forms.end()) {
      QPDFPageObjectHelper& helper = impl_->pages[static_cast<size_t>(page) - 1];
      QPDFObjectHandle form = formForPage(*impl_->destination, helper, &impl_->copyDepth);
      if (!form.isInitialized()) {
        impl_->resourcesTooDeep = true;
        return std::string();
      }
      it = impl_->forms.emplace(page, form).first;
    }
    std::string name = "Fx" + std::to_string(page);
    impl_->pageXObjects.replaceKey("/" + name, it->second);
    return name;
  } catch (const std::exception& e) {
    logFailure("sourcePageForm", e);
    return std::string();
  }
}

int PdfBackend::formFromPdf(std::string pdf) {
  if (!impl_->destination) return 0;
  try {
    auto drawn = std::make_unique<DrawnPdf>();
    drawn->bytes = std::move(pdf);
    drawn->pdf = std::make_unique<QPDF>();
    drawn->pdf->setSuppressWarnings(true);
    drawn->pdf->processMemoryFile("drawn text", drawn->bytes.data(), drawn->bytes.size());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*drawn->pdf).getAllPages();
    if (pages.empty()) return 0;
    drawn->form = formForPage(*impl_->destination, pages[0], nullptr);
    impl_->drawn.push_back(std::move(drawn));
    return static_cast<int>(impl_->drawn.size());
  } catch (const std::exception& e) {
    logFailure("formFromPdf", e);
    return 0;
  }
}

std::string PdfBackend::placeForm(int id) {
  if (!impl_->destination || id < 1 || static_cast<size_t>(id) > impl_->drawn.size()) {
    return std::string();
  }
  std::string name = "Tx" + std::to_string(id);
  impl_->pageXObjects.replaceKey("/" + name, impl_->drawn[static_cast<size_t>(id) - 1]->form);
  return name;
}

std::string PdfBackend::strokeAlphaState(float alpha) {
  if (!impl_->destination) return std::string();
  double clamped = std::isfinite(alpha) ? std::fmin(1.0, std::fmax(0.0, alpha)) : 1.0;
  int key = static_cast<int>(std::lround(clamped * 1000.0));
  auto it = impl_->alphaStates.find(key);
  if (it == impl_->alphaStates.end()) {
    QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
    state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
    state.replaceKey("/CA", QPDFObjectHandle::newReal(key / 1000.0, 3));
    it = impl_->alphaStates.emplace(key, impl_->destination->makeIndirectObject(state)).first;
  }
  std::string name = "GSs" + std::to_string(key);
  impl_->pageExtGStates.replaceKey("/" + name, it->second);
  return name;
}

bool PdfBackend::endPage(const PageRect& mediaBox, const std::string& content) {
  if (!impl_->destination) return false;
  try {
    QPDF& pdf = *impl_->destination;
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    if (!impl_->pageXObjects.getKeys().empty()) {
      resources.replaceKey("/XObject", impl_->pageXObjects);
    }
    if (!impl_->pageExtGStates.getKeys().empty()) {
      resources.replaceKey("/ExtGState", impl_->pageExtGStates);
    }
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", mediaBoxFor(mediaBox));
    page.replaceKey("/Resources", resources);
    // A few operators a page: compressing them costs more than it saves.
    QPDFObjectHandle stream = pdf.newStream(content);
    stream.setFilterOnWrite(false);
    page.replaceKey("/Contents", stream);
    pdf.addPage(pdf.makeIndirectObject(page), false);
    ++impl_->pageCount;
    beginPage();
    return true;
  } catch (const std::exception& e) {
    logFailure("endPage", e);
    return false;
  }
}

bool PdfBackend::resourcesTooDeep() const {
  return impl_->resourcesTooDeep;
}

int PdfBackend::destinationPageCount() const {
  return impl_->destination ? impl_->pageCount : 0;
}

QPDFObjectHandle PdfBackend::mediaBoxFor(const PageRect& box) {
  const PageRect& last = impl_->mediaBox;
  if (!impl_->mediaBoxArray.isInitialized() || last.xLeft != box.xLeft || last.yTop != box.yTop ||
      last.width != box.width || last.height != box.height) {
    impl_->mediaBox = box;
    impl_->mediaBoxArray = impl_->destination->makeIndirectObject(rectangleArray(box));
  }
  return impl_->mediaBoxArray;
}

bool PdfBackend::writeDestination(int fd) {
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    return false;
  }
  if (!impl_->destination) {
    fclose(file);
    return false;
  }
  try {
    QPDFWriter writer(*impl_->destination);
    writer.setOutputFile("destination", file, false);
    // The pages keep what their PDFs needed; a stroke alpha needs 1.4.
    if (impl_->source) writer.setMinimumPDFVersion(impl_->source->getPDFVersion());
    for (const auto& drawn : impl_->drawn) writer.setMinimumPDFVersion(drawn->pdf->getPDFVersion());
    if (!impl_->alphaStates.empty()) writer.setMinimumPDFVersion("1.4");
    writer.write();
  } catch (const std::exception& e) {
    logFailure("writeDestination", e);
    fclose(file);
    return false;
  }
  // A write that failed on the way leaves only the stream's error flag;
  // fclose would still succeed.
  bool written = fflush(file) == 0 && !ferror(file);
  return fclose(file) == 0 && written;
}

void PdfBackend::closeDestination() {
  impl_->forms.clear();
  impl_->alphaStates.clear();
  impl_->pageXObjects = QPDFObjectHandle();
  impl_->pageExtGStates = QPDFObjectHandle();
  impl_->mediaBoxArray = QPDFObjectHandle();
  impl_->pageCount = 0;
  impl_->copyDepth.clear();
  impl_->resourcesTooDeep = false;
  impl_->destination.reset();
  // After the destination: its forms read from these.
  impl_->drawn.clear();
}
