#include "comfort/qt/SaveResults.h"

#include "comfort/ResultsFile.h"
#include "platform/Prompts.h"

namespace termalis {
namespace {

void TellFailure(QWidget* owner, Prompts& prompts, const WriteResult& result) {
  prompts.message(owner, QString::fromStdString(result.message), QStringLiteral("Termalis"),
                  MessageIcon::Exclamation, MessageButtons::Ok);
}

// Tells the user, once a save has waited a second, that another process
// holds the file; the save then waits on.
LockWaitNotice TellWaiting(QWidget* owner, Prompts& prompts, const QString& path) {
  // The path is copied, but owner and prompts are only referred to, so the notice must not outlive
  // them.
  return [owner, &prompts, path] {
    prompts.message(owner, QString::fromStdString(LockWaitMessage(path.toStdString())), QStringLiteral("Termalis"),
                    MessageIcon::Information, MessageButtons::Ok);
  };
}

}  // namespace

void SaveResults(QWidget* owner, Prompts& prompts, ResultsFileChoice& file,
                 const std::string& recordBytes) {
  if (file.resultsFileChosen) {
    // The notice comes before the record is written, as the user expects it.
    // Its text says what happens as well as where: a caption may be cut short.
    prompts.message(owner, QStringLiteral("Resultados adicionados ao arquivo\n") + file.resultsFilePath,
                    QStringLiteral("Resultados adicionados ao arquivo"),
                    MessageIcon::Information, MessageButtons::Ok);
    const WriteResult appended = AppendResultsRecord(file.resultsFilePath.toStdString(), recordBytes,
                                                        TellWaiting(owner, prompts, file.resultsFilePath));
    if (appended.status != WriteStatus::Ok) TellFailure(owner, prompts, appended);
    return;
  }

  const std::optional<QString> path =
      prompts.saveFileName(owner, QStringLiteral("Salvar Como..."),
                           {QStringLiteral("Resultados (*.PMV *.pmv)"),
                            QStringLiteral("Todos os arquivos (*)")});
  if (!path || path->isEmpty()) return;
  const WriteResult created = CreateResultsFile(path->toStdString(), recordBytes, TellWaiting(owner, prompts, *path));
  if (created.status != WriteStatus::Ok) {
    TellFailure(owner, prompts, created);
    return;
  }
  file.resultsFileChosen = true;
  file.resultsFilePath = *path;
}

}  // namespace termalis
