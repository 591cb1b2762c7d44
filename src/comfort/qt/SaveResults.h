#pragma once

#include <QString>

#include <string>

class QWidget;

namespace termalis {

class Prompts;

// The results file of one comfort dialog: none until its first save.
struct ResultsFileChoice {
  bool resultsFileChosen = false;
  QString resultsFilePath;
};

// Saves one record (the bytes of ResultsRecordText). The first save asks for
// the file and creates it with its header; later saves tell which file grows
// and append. A failure is told to the user and leaves the file as it was; a
// failed first save leaves no file chosen, so the next save asks again. A
// save that waits a second for another process's lock on the file says so.
void SaveResults(QWidget* owner, Prompts& prompts, ResultsFileChoice& file,
                 const std::string& recordBytes);

}  // namespace termalis
