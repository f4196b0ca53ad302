// PPD path -> writer and stream.
#include "WriterFactory.h"

#include "Logger.h"
#include "PPDFileModifier.h"
#include "PPDStringModifier.h"
#include "WriterSTDERR.h"
#include "WriterSTDOUT.h"

IWriter* WriterFactory::createWriter(const std::string& ppdPath) {
  Logger log("WriterFactory", "createWriter");
  log.Log("PPD file Path =%s", ppdPath.c_str());
  IWriter* writer = nullptr;
  if (!ppdPath.empty()) {
    writer = new PPDFileModifier(ppdPath);
    log.Log("Writer Type =%s", "PPDFileModifier");
    writer->setOutputMode(new WriterSTDOUT());
  } else {
    writer = new PPDStringModifier();
    log.Log("Writer Type =%s", "PPDStringModifier");
    writer->setOutputMode(new WriterSTDERR());
  }
  return writer;
}
