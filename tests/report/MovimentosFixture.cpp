/*
 * Builds the report that the engine tests print: the layout comes from a JSON file in the source
 * tree, twenty rows are added in group order, and BeforePrint handlers change elements and the
 * child's rows during generation. The report is given the pipelines by address and the handlers
 * capture `this`, so a fixture must stay alive and in place while its report is used.
 */
#include "MovimentosFixture.h"

using namespace talus::report;

QString MovimentosFixture::longDescription()
{
    return QStringLiteral("Transferência entre contas da mesma empresa com conferência manual "
                          "do extrato bancário e conciliação posterior pelo financeiro, "
                          "registrada no fechamento do período");
}

MovimentosFixture::MovimentosFixture()
    : report(
          Report::load(QStringLiteral(TALUS_SOURCE_DIR "/tests/report/fixtures/movimentos.json"))),
      movimentos(QStringLiteral("Movimentos"),
                 {QStringLiteral("REGIAO"), QStringLiteral("CIDADE"), QStringLiteral("CODIGO"),
                  QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")}),
      resumo(QStringLiteral("Resumo"), {QStringLiteral("ITEM"), QStringLiteral("QTD")})
{
    // Values are matched to columns by position, so their order here must follow the column list
    // given to `movimentos` above.
    auto row = [this](const char* regiao, const char* cidade, int codigo, const QString& descricao,
                      double valor) {
        movimentos.appendRow(
            {QString::fromUtf8(regiao), QString::fromUtf8(cidade), codigo, descricao, valor});
    };
    row("Norte", "Belém", 1, QStringLiteral("Venda balcão"), 100.0);
    row("Norte", "Belém", 2, QStringLiteral("Venda atacado"), 250.5);
    row("Norte", "Belém", 3, QStringLiteral("Devolução"), -50.25);
    row("Norte", "Manaus", 4, longDescription(), 1234.5);
    row("Norte", "Manaus", 5, QStringLiteral("Frete"), 0.0);
    // Fourteen rows of 60 to 190 that add up to 1750, enough to carry the region over to a second
    // page.
    for (int codigo = 6; codigo <= 19; ++codigo)
        row("Sul", "Curitiba", codigo, QStringLiteral("Item %1").arg(codigo), 10.0 * codigo);
    // Cancels the amount of code 4 in the other region, so Sul comes to 1750 - 1234.5 = 515.5.
    row("Sul", "Porto Alegre", 20, QStringLiteral("Ajuste"), -1234.5);

    resumoPorRegiao.insert(QStringLiteral("Norte"),
                           {{QStringLiteral("Caixas"), 3}, {QStringLiteral("Pacotes"), 4}});
    resumoPorRegiao.insert(QStringLiteral("Sul"), {{QStringLiteral("Caixas"), 10}});

    report->setPipeline(&movimentos);
    report->findElement(u"srResumo")->childReport()->setPipeline(&resumo);
    report->setBeforePrint([this] {
        ++reportBeforePrintCalls;
        report->findElement(u"lblTitulo")->setText(QStringLiteral("Relatório de Teste"));
    });
    report->findBand(u"bndRegiaoCabecalho")->setBeforePrint([this] {
        const QString regiao = movimentos.value(QStringLiteral("regiao")).toString();
        regionHeaderCalls.append(regiao);
        resumo.setRows(resumoPorRegiao.value(regiao)); // reopens the child's rows
    });
    report->detail().setBeforePrint([this] {
        report->findElement(u"lblNegativo")
            ->setVisible(movimentos.value(QStringLiteral("VALOR")).toDouble() < 0);
    });
}
