/*
 * Reads a tree into a throwaway project and writes it, then reads that write into a second project
 * and writes again, and compares the two writes with every Name value emptied. An update left open
 * after either read outranks every other outcome.
 */
#include "engine/DocumentRoundTrip.h"

#include "base/Errors.h"
#include "engine/Project.h"

namespace larime {

namespace {

void dropNames(SonTag& tag) {
  if (tag.name() == QLatin1String("Name")) tag.setValue(QString());
  for (int i = 0; i < tag.childCount(); ++i) dropNames(tag.child(i));
}

// Reads Root into a fresh project and writes it into Written; false when the read was refused.
bool readAndWrite(const SonTag& Root, SonTag& Written, bool* UpdateLeftOpen) {
  TGR32_CoreProject project;
  project.SetRenderedEnable(false);
  bool read = true;
  try {
    project.LoadSonTags(Root);
  } catch (const LarimeError&) {
    read = false;
  }
  // This is checked whether or not the read was refused.
  if (project.UpdateCount() != 0) *UpdateLeftOpen = true;
  if (!read) return false;
  Written = SonTag(project.ClassName());
  project.SaveSonTags(Written, pstNormal, -1);
  return true;
}

}  // namespace

TDocumentRoundTripResult CheckDocumentRoundTrip(const SonTag& Root) {
  TDocumentRoundTripResult result;
  bool updateLeftOpen = false;
  const bool firstRead = readAndWrite(Root, result.First, &updateLeftOpen);
  if (updateLeftOpen) {
    result.Outcome = TDocumentRoundTrip::UpdateLeftOpen;
    return result;
  }
  if (!firstRead) return result;  // Refused
  const bool secondRead = readAndWrite(result.First, result.Second, &updateLeftOpen);
  // Names are emptied only after the second read, because that read needs the first write's
  // references intact.
  dropNames(result.First);
  dropNames(result.Second);
  if (updateLeftOpen)
    result.Outcome = TDocumentRoundTrip::UpdateLeftOpen;
  else if (!secondRead)
    result.Outcome = TDocumentRoundTrip::OwnRefused;
  else
    result.Outcome = result.First == result.Second ? TDocumentRoundTrip::Stable : TDocumentRoundTrip::Unstable;
  return result;
}

}  // namespace larime
