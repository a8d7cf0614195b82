// larime-cli: the editor's engine without windows.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == "--version") {
    out << "larime-cli " << LARIME_VERSION_MAJOR << '.' << LARIME_VERSION_MINOR << '\n';
    return 0;
  }
  out << "Usage: larime-cli --version\n";
  return args.isEmpty() || args.value(0) == "--help" ? 0 : 2;
}
