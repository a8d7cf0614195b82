#pragma once
// A window of the controls the program uses, painted under a skin, for people to judge the skin.
#include <QImage>
#include <QString>

class QApplication;

namespace looksheet {

QImage skinGallery(QApplication& app, const QString& skinFolder);

}  // namespace looksheet
