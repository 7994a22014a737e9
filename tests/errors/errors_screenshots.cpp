// Renders what a person sees of the error units, for a look by eye: the error form as the
// screen shows it (run under Xvfb with QT_QPA_PLATFORM=xcb for a real screen capture), the
// listing window, and the listing's report as a PDF file (turn it to PNG with pdftoppm).
//
//   errors_screenshots OUTPUT_FOLDER   (TALUS_BIN_DIR names the folder of talus_erp_gen)

#include "ErrorsFixture.h"

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/app/Error.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>

using namespace talus;

namespace {
QPixmap grabScreenArea(QWidget* window)
{
    // The screen itself, so the capture shows what the window system shows.
    if (QScreen* screen = window->screen()) {
        const QRect frame = window->frameGeometry();
        return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    return window->grab();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: errors_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    report::Report::installFontSubstitutions();
    qputenv("TALUS_FAKE_SERVER_TIME", "2026-12-13 10:20:30");
    testing::ErrorsFixture f;
    f.exec(QStringLiteral("select pkg_talus_set_empresa(1)"));

    errors::F_Erro = f.application->createForm<errors::TF_Erro>();
    testing::ModalDriver erro([&](QWidget* modal) {
        QApplication::processEvents();
        grabScreenArea(modal).save(out.filePath(QStringLiteral("F_Erro.png")));
        errors::F_Erro->SpeedButton1->click();
    });
    errors::F_Erro->Translate(
        nullptr, app::Error(QStringLiteral("ORA-02292: integrity constraint (TALUS_FIN.FK_TITULO) "
                                           "violated - child record found")));

    const QString longText = QStringLiteral(
        "A conta contábil do histórico 112 não está configurada para a empresa 1. Configure a "
        "conta no cadastro de históricos padrão e contabilize o documento novamente.\n\n"
        "Detalhe: lançamento 4471, débito 1.1.2.01.003, crédito não informado; o documento "
        "permanece pendente de contabilização até que a configuração seja corrigida.");
    for (int i = 0; i < 40; ++i) {
        f.exec(
            QStringLiteral("insert into main.inconsistencia_contabilizacao (codigo_empresa, data,"
                           " chave, especie, documento, descricao_erro) values (1,"
                           " date('2026-01-05', '+%1 days'), %2, '%3', 'DOC-%2', '%4')")
                .arg(i / 3)
                .arg(1000 + i)
                .arg(i % 2 ? QStringLiteral("NF") : QStringLiteral("DUP"))
                .arg(i % 7 == 0 ? longText : QStringLiteral("Centro de custo inativo")));
    }
    errors::TF_ProcessarContabilizacaoInconsistencia listing;
    listing.show();
    QApplication::processEvents();
    grabScreenArea(&listing).save(
        out.filePath(QStringLiteral("F_ProcessarContabilizacaoInconsistencia.png")));
    listing.Relatorio->setDeviceType(QStringLiteral("PDFFile"));
    listing.Relatorio->setOutputFileName(
        out.filePath(QStringLiteral("U_ProcessarContabilizacaoInconsistencia.pdf")));
    listing.Relatorio->print();
    listing.close();
    return 0;
}
