// larime-cli: the editor's engine without windows.
#include "Commands.h"

#include "base/AppPaths.h"

#include "base/AppPaths.h"
#include "base/platform/PrivateFonts.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>
#include <QTextStream>

namespace {

// Printed for --help, -h, no command, an unknown command, or info, compose or export given --help
// or -h among their arguments.
const char kUsage[] =
    "Usage: larime-cli COMMAND ...\n"
    "\n"
    "  larime-cli info PROJECT\n"
    "      Prints a JSON summary of a project (.cpf) or template (.ctf): pages with format and caption,\n"
    "      layers with class, caption, location and picture, and the files that are missing.\n"
    "\n"
    "  larime-cli compose OUT.cpf PHOTO... [--format NAME|A4|10x15cm|WxH(mm|cm|in|px)] [--dpi N]\n"
    "                     [--landscape | --portrait] [--grid CxR] [--gap MM] [--background COLOR] [--pages N]\n"
    "                     [--title TEXT]\n"
    "      Makes a project of one page (N pages with --pages) with the photos in a grid, each filling its\n"
    "      cell centre-cropped, and saves it. Defaults: A4 portrait, 300 dpi, a grid of nearly square\n"
    "      cells, no gap, white. NAME is the name of any page format the editor offers (its preset\n"
    "      files, e.g. \"US Letter\"); the page then stands as that format and takes its resolution\n"
    "      unless --dpi is given. Unreadable photos are named and nothing is written. --title puts\n"
    "      TEXT in the default text style across the top of every page.\n"
    "\n"
    "  larime-cli export PROJECT OUTPUT [--pages TEXT] [--quality N]\n"
    "      Writes the pages at their format's own size and resolution. The kind follows OUTPUT's\n"
    "      extension: .jpg .png .bmp .tga .tif .gif (one file per page, \"a_3.png\" for page 3 when\n"
    "      several are written) or .pdf (one file). TEXT chooses pages as \"1,3,5-12\" (default: all);\n"
    "      N is the JPEG quality (default 80). Exits 0 only when every file was written completely;\n"
    "      3 when the files were written but pictures were missing, 4 when a picture in them found no\n"
    "      memory (each is named on stderr).\n"
    "\n"
    "  larime-cli print PROJECT (--printer NAME | --output FILE.pdf|FILE.png) [--sheet A4] [--layout COLSxROWS]\n"
    "                   [--copies N] [--pages TEXT] [--book] [--crop-marks] [--dpi N] [--margin MM] [--gap MM]\n"
    "                   [--landscape|--portrait]\n"
    "      Lays the pages out on sheets (A3, A4, A5, A6, 10x15, 13x18, 15x21, 20x30, Letter, Legal or WxHmm;\n"
    "      default A4 at 300 dpi, turned like the pages) at their own size, or COLSxROWS to a sheet, and\n"
    "      sends them to the printer or writes one PDF or one image per sheet (\"a_2.png\" for sheet 2).\n"
    "      --book imposes a folded booklet (two pages a side, padded to a multiple of four); copies each\n"
    "      start a new sheet. Exits 0 only when every sheet was printed or written.\n"
    "\n"
    "  larime-cli --version | --help\n";

}  // namespace

int main(int argc, char** argv) {
  // Printing needs the GUI library's print support, and every command that measures or draws text
  // (compose with a title, export, print) its font database; it runs without a display.
  const bool gui = argc > 1 && (qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "export") == 0 ||
                                qstrcmp(argv[1], "compose") == 0);
  // Offscreen is set only when the user has not chosen a platform, so an explicit QT_QPA_PLATFORM
  // is kept.
  if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Held through the base class so one variable serves both kinds of application; app refers to
  // whichever one was made.
  std::unique_ptr<QCoreApplication> application;
  if (gui)
    application = std::make_unique<QGuiApplication>(argc, argv);
  else
    application = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication& app = *application;
  // The program's own fonts, so text measures and draws as in the editor.
  larime::PrivateFonts fonts;
  // Only the commands that use the GUI library get the program's fonts; info runs without them.
  if (gui) fonts.install(larime::dataFolder() + "Fonts");
  QTextStream out(stdout);
  // Qt's argument list starts with the program name, so that is dropped; rest holds everything
  // after the command.
  const QStringList args = app.arguments().mid(1);
  const QString command = args.value(0);
  const QStringList rest = args.mid(1);
  // --version answers before the temporary folder is made, so it creates nothing.
  if (command == "--version") {
    out << "larime-cli " << LARIME_VERSION_MAJOR << '.' << LARIME_VERSION_MINOR << '\n';
    return 0;
  }
  const bool known = command == "info" || command == "compose" || command == "export";
  // "larime-cli compose --help" asks for the usage, it does not name an option or a file.
  if (known && (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h")))) {
    out << kUsage;
    return 0;
  }
  // Projects unpack into this run's own private temporary folder, removed at exit.
  larime::RunTempFolder runTemp;
  runTemp.create();
  if (command == "info") return larime::cli::info(rest);
  if (command == "compose") return larime::cli::compose(rest);
  if (command == "export") return larime::cli::exportProject(rest);
  if (command == "print") return larime::cli::print(rest);
  out << kUsage;
  // Both paths print the usage. No command or an explicit help request exits 0; an unknown command
  // exits 2.
  return command.isEmpty() || command == "--help" || command == "-h" ? 0 : 2;
}
