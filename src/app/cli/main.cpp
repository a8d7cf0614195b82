// larime-cli: the editor's engine without windows.
#include "Commands.h"

#include "base/AppPaths.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char kUsage[] =
    "Usage: larime-cli COMMAND ...\n"
    "\n"
    "  larime-cli info PROJECT\n"
    "      Prints a JSON summary of a project (.cpf) or template (.ctf): pages with format and caption,\n"
    "      layers with class, caption, location and picture, and the files that are missing.\n"
    "\n"
    "  larime-cli compose OUT.cpf PHOTO... [--format A4|A3|A5|10x15cm|WxH(mm|cm|in|px)] [--dpi N]\n"
    "                     [--landscape | --portrait] [--grid CxR] [--gap MM] [--background COLOR] [--pages N]\n"
    "      Makes a project of one page (N pages with --pages) with the photos in a grid, each filling its\n"
    "      cell centre-cropped, and saves it. Defaults: A4 portrait, 300 dpi, a grid of nearly square\n"
    "      cells, no gap, white. Unreadable photos are named and nothing is written.\n"
    "\n"
    "  larime-cli export PROJECT OUTPUT [--pages TEXT] [--quality N]\n"
    "      Writes the pages at their format's own size and resolution. The kind follows OUTPUT's\n"
    "      extension: .jpg .png .bmp .tga .tif .gif (one file per page, \"a_3.png\" for page 3 when\n"
    "      several are written) or .pdf (one file). TEXT chooses pages as \"1,3,5-12\" (default: all);\n"
    "      N is the JPEG quality (default 80). Exits 0 only when every file was written completely;\n"
    "      3 when the files were written but pictures were missing (each is named on stderr).\n"
    "\n"
    "  larime-cli --version | --help\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments().mid(1);
  const QString command = args.value(0);
  const QStringList rest = args.mid(1);
  if (command == "--version") {
    out << "larime-cli " << LARIME_VERSION_MAJOR << '.' << LARIME_VERSION_MINOR << '\n';
    return 0;
  }
  // Projects unpack into this run's own private temporary folder, removed at exit.
  larime::RunTempFolder runTemp;
  runTemp.create();
  if (command == "info") return larime::cli::info(rest);
  if (command == "compose") return larime::cli::compose(rest);
  if (command == "export") return larime::cli::exportProject(rest);
  out << kUsage;
  return command.isEmpty() || command == "--help" || command == "-h" ? 0 : 2;
}
