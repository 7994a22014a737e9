<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Application</name>
    <message>
        <source>Exceção desconhecida</source>
        <translation>Unknown exception</translation>
    </message>
</context>
<context>
    <name>CashFlowChecks</name>
    <message>
        <source>ATENÇÃO: É necessário informar a data inicial</source>
        <translation>ATTENTION: The start date must be given</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a data final</source>
        <translation>ATTENTION: The end date must be given</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data final deve ser maior ou igual a data inicial</source>
        <translation>ATTENTION: The end date must not be before the start date</translation>
    </message>
    <message>
        <source>Espécie: &quot;%1&quot; não é um código numérico.</source>
        <translation>Species: &quot;%1&quot; is not a numeric code.</translation>
    </message>
    <message>
        <source>Espécie inválida !</source>
        <translation>Invalid species!</translation>
    </message>
</context>
<context>
    <name>CashPositionChart</name>
    <message>
        <source>%1
Entradas: %2
Saídas: %3
Movimento: %4
Saldo Final: %5</source>
        <translation>%1
Inflows: %2
Outflows: %3
Net movement: %4
Final balance: %5</translation>
    </message>
    <message>
        <source>Fluxo de Caixa Realizado - Saldo Final Diário</source>
        <translation>Realized Cash Flow - Daily Final Balance</translation>
    </message>
    <message>
        <source>Entradas</source>
        <translation>Inflows</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Outflows</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Final balance</translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico em %1</source>
        <translation>The chart could not be written to %1</translation>
    </message>
    <message>
        <source>Entradas da semana</source>
        <translation>Week&apos;s inflows</translation>
    </message>
    <message>
        <source>Saídas da semana</source>
        <translation>Week&apos;s outflows</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Period: %1 to %2</translation>
    </message>
    <message>
        <source> - Empresas: %1</source>
        <translation> - Companies: %1</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico em %1: %2</source>
        <translation>The chart could not be written to %1: %2</translation>
    </message>
</context>
<context>
    <name>CashPositionWindow</name>
    <message>
        <source>Gráfico</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar o gráfico em PNG ou PDF</source>
        <translation>Save the chart as PNG or PDF</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--db: deixe a senha fora do texto de conexão; ela vem de PGPASSWORD ou do arquivo de senhas (PGPASSFILE, ~/.pgpass)</source>
        <translation>--db: leave the password out of the connection string; it comes from PGPASSWORD or the password file (PGPASSFILE, ~/.pgpass)</translation>
    </message>
    <message>
        <source>--grafico: o arquivo deve terminar em .png ou .pdf: %1</source>
        <translation>--grafico: the file must end in .png or .pdf: %1</translation>
    </message>
    <message>
        <source>Emite o relatório de fluxo de caixa realizado sem a sua janela, com as verificações e as mensagens do formulário (na saída de erros), e o grava em PDF e, se pedido, as suas linhas em XLSX. Código de saída 0 quando os arquivos foram gravados, 1 quando uma verificação falhou, não havia dados ou houve um erro, 2 para uma linha de comando errada.</source>
        <translation>Runs the realized cash flow report without its window, with the form&apos;s checks and messages (on standard error), and writes it as PDF and optionally its rows as XLSX. Exit status 0 when the files were written, 1 when a check failed, there was no data or an error occurred, 2 for a bad command line.</translation>
    </message>
    <message>
        <source>Banco de dados do ERP: arquivo SQLite ou texto de conexão.</source>
        <translation>ERP database: SQLite file or connection string.</translation>
    </message>
    <message>
        <source>banco</source>
        <translation>database</translation>
    </message>
    <message>
        <source>A empresa atual da sessão.</source>
        <translation>The session&apos;s current company.</translation>
    </message>
    <message>
        <source>código</source>
        <translation>code</translation>
    </message>
    <message>
        <source>1 português, 2 espanhol, 3 inglês.</source>
        <translation>1 Portuguese, 2 Spanish, 3 English.</translation>
    </message>
    <message>
        <source>número</source>
        <translation>number</translation>
    </message>
    <message>
        <source>Código da empresa local; 0 = todas.</source>
        <translation>Local company code; 0 = all.</translation>
    </message>
    <message>
        <source>Uma linha da lista de empresas (repita para mais); nenhuma = todas as permitidas.</source>
        <translation>A line of the company list (repeat for more); none = all permitted.</translation>
    </message>
    <message>
        <source>Código da espécie; 0 ou vazio = todas.</source>
        <translation>Species code; 0 or empty = all.</translation>
    </message>
    <message>
        <source>Início do período (padrão: hoje).</source>
        <translation>Start of the period (default: today).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>date</translation>
    </message>
    <message>
        <source>Fim do período (padrão: hoje + 30).</source>
        <translation>End of the period (default: today + 30).</translation>
    </message>
    <message>
        <source>Data base: os movimentos posteriores ficam de fora (padrão: hoje).</source>
        <translation>Base date: later movements are left out (default: today).</translation>
    </message>
    <message>
        <source>sintetico (padrão) ou analitico.</source>
        <translation>sintetico (default) or analitico.</translation>
    </message>
    <message>
        <source>formato</source>
        <translation>format</translation>
    </message>
    <message>
        <source>Imprime as quinze colunas de dias (sempre no analitico).</source>
        <translation>Print the fifteen day columns (always so for analitico).</translation>
    </message>
    <message>
        <source>O PDF do relatório.</source>
        <translation>The report&apos;s PDF file.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Grava também as linhas do relatório neste arquivo.</source>
        <translation>Also write the report&apos;s rows to this file.</translation>
    </message>
    <message>
        <source>Desenha também o gráfico do saldo neste arquivo (.png ou .pdf).</source>
        <translation>Also draw the cash position chart into this file (.png or .pdf).</translation>
    </message>
    <message>
        <source>Substitui os arquivos de saída que já existem.</source>
        <translation>Replace output files that exist.</translation>
    </message>
    <message>
        <source>--db e --pdf são obrigatórios</source>
        <translation>--db and --pdf are required</translation>
    </message>
    <message>
        <source>--formato: sintetico ou analitico, não %1</source>
        <translation>--formato: sintetico or analitico, not %1</translation>
    </message>
    <message>
        <source>--%1: não é um código: %2</source>
        <translation>--%1: not a code: %2</translation>
    </message>
    <message>
        <source>Imprime os movimentos por trás de um valor da quinzena dada por --quinzena (escolhido por --dia, --tipo, --origem, --grupo, --item) em vez das linhas das consultas.</source>
        <translation>Print the movements behind one amount of the fortnight given by --quinzena (selected by --dia, --tipo, --origem, --grupo, --item) instead of the statements&apos; rows.</translation>
    </message>
    <message>
        <source>Com --detalhe: a coluna do dia, 1..%1, ou total (padrão).</source>
        <translation>With --detalhe: day column 1..%1, or total (default).</translation>
    </message>
    <message>
        <source>coluna</source>
        <translation>column</translation>
    </message>
    <message>
        <source>Com --detalhe: o tipo (Entradas, Saídas, ...); nenhum = todos.</source>
        <translation>With --detalhe: the kind (Entradas, Saídas, ...); none = all.</translation>
    </message>
    <message>
        <source>tipo</source>
        <translation>kind</translation>
    </message>
    <message>
        <source>Com --detalhe: o rótulo da origem; nenhum = todas.</source>
        <translation>With --detalhe: the origin label; none = all.</translation>
    </message>
    <message>
        <source>origem</source>
        <translation>origin</translation>
    </message>
    <message>
        <source>Com --detalhe: o código do grupo de itens; nenhum = todos.</source>
        <translation>With --detalhe: the item group code; none = all.</translation>
    </message>
    <message>
        <source>Com --detalhe: o código do item do fluxo; nenhum = todos.</source>
        <translation>With --detalhe: the cash-flow item code; none = all.</translation>
    </message>
    <message>
        <source>Com --detalhe: o saldo final, com os saldos iniciais das contas listados junto dos movimentos.</source>
        <translation>With --detalhe: the final balance, the accounts&apos; opening balances listed with the movements.</translation>
    </message>
    <message>
        <source>Com --detalhe: o saldo do bloco de bancos (a sua linha de total, ou a linha de uma conta com --conta): o saldo antes do período e os movimentos até o dia, vezes o índice.</source>
        <translation>With --detalhe: the bank block&apos;s balance (its total line, or one account&apos;s line with --conta): the balance before the period and the movements up to the day, times the index.</translation>
    </message>
    <message>
        <source>Com --banco: o número da conta como o bloco o imprime.</source>
        <translation>With --banco: the account number as the block prints it.</translation>
    </message>
    <message>
        <source>--%1 precisa de --detalhe</source>
        <translation>--%1 needs --detalhe</translation>
    </message>
    <message>
        <source>--detalhe precisa de --quinzena</source>
        <translation>--detalhe needs --quinzena</translation>
    </message>
    <message>
        <source>--dia: de 1 a %1 ou total, não %2</source>
        <translation>--dia: 1 to %1 or total, not %2</translation>
    </message>
    <message>
        <source>--conta precisa de --banco</source>
        <translation>--conta needs --banco</translation>
    </message>
    <message>
        <source>--banco não aceita --%1</source>
        <translation>--banco does not take --%1</translation>
    </message>
    <message>
        <source>Executa as consultas do relatório de fluxo de caixa realizado e imprime as suas linhas em CSV: Q_Relatorio e, com --quinzena, também Q_Saldo e Q_SaldoFinal dessa quinzena, cada uma com uma linha de cabeçalho, separadas por uma linha vazia.</source>
        <translation>Runs the realized cash flow report&apos;s queries and prints their rows as CSV: Q_Relatorio, and with --quinzena also Q_Saldo and Q_SaldoFinal of that fortnight, each with a header line, separated by an empty line.</translation>
    </message>
    <message>
        <source>Uma empresa da lista (repita para mais); nenhuma = todas as permitidas.</source>
        <translation>A company of the list (repeat for more); none = all permitted.</translation>
    </message>
    <message>
        <source>1 = só as empresas da lista, 0 = todas as permitidas (padrão: 1 quando há empresas na lista).</source>
        <translation>1 = only the listed companies, 0 = all permitted (default: 1 when companies are listed).</translation>
    </message>
    <message>
        <source>Início do período.</source>
        <translation>Start of the period.</translation>
    </message>
    <message>
        <source>Fim do período.</source>
        <translation>End of the period.</translation>
    </message>
    <message>
        <source>Data base: os movimentos posteriores ficam de fora.</source>
        <translation>Base date: later movements are left out.</translation>
    </message>
    <message>
        <source>Imprime também Q_Saldo e Q_SaldoFinal desta quinzena (0 = a primeira).</source>
        <translation>Also print Q_Saldo and Q_SaldoFinal of this fortnight (0 = first).</translation>
    </message>
    <message>
        <source>Imprime só Q_Relatorio, Q_Saldo ou Q_SaldoFinal.</source>
        <translation>Print only Q_Relatorio, Q_Saldo or Q_SaldoFinal.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>--codigo-empresa: 0 ou 1, não %1</source>
        <translation>--codigo-empresa: 0 or 1, not %1</translation>
    </message>
    <message>
        <source>--fim é anterior a --inicio</source>
        <translation>--fim is before --inicio</translation>
    </message>
    <message>
        <source>--quinzena: de 0 a %1 neste período, não %2</source>
        <translation>--quinzena: 0 to %1 for this period, not %2</translation>
    </message>
    <message>
        <source>--only: um de %1, não %2</source>
        <translation>--only: one of %1, not %2</translation>
    </message>
    <message>
        <source>--only %1 precisa de --quinzena</source>
        <translation>--only %1 needs --quinzena</translation>
    </message>
    <message>
        <source>Opção desconhecida &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Opções desconhecidas: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>A opção &apos;%1&apos; não leva valor.</source>
        <translation>The option &apos;%1&apos; takes no value.</translation>
    </message>
    <message>
        <source>Falta o valor depois de &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--%1: não é um número: %2</source>
        <translation>--%1: not a number: %2</translation>
    </message>
    <message>
        <source>--%1: fora do intervalo (%2 a %3): %4</source>
        <translation>--%1: out of range (%2 to %3): %4</translation>
    </message>
    <message>
        <source>--%1: não é uma data (aaaa-mm-dd ou dd/mm/aaaa): %2</source>
        <translation>--%1: not a date (yyyy-mm-dd or dd/mm/yyyy): %2</translation>
    </message>
    <message>
        <source>argumento inesperado: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>--%1 é obrigatório</source>
        <translation>--%1 is required</translation>
    </message>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>--conciliacao: o arquivo deve terminar em .xlsx ou .pdf: %1</source>
        <translation>--conciliacao: the file must end in .xlsx or .pdf: %1</translation>
    </message>
    <message>
        <source>Grava também a conciliação do saldo final, dia a dia e por causa, neste arquivo (.xlsx ou .pdf); sem --pdf, só ela e as outras saídas pedidas.</source>
        <translation>Also writes the reconciliation of the final balance, day by day and by cause, to this file (.xlsx or .pdf); without --pdf, only it and the other outputs asked for.</translation>
    </message>
    <message>
        <source>Imprime a conciliação do saldo final em vez das linhas das consultas: uma linha por dia, o saldo final, a abertura do dia seguinte, a diferença, uma coluna por causa e o não explicado.</source>
        <translation>Prints the reconciliation of the final balance instead of the statements&apos; rows: one line per day, the final balance, the next day&apos;s opening, the difference, one column per cause and the unexplained rest.</translation>
    </message>
    <message>
        <source>Com --conciliacao --detalhe: as linhas que esta causa soma (%1); --dia é então uma data do período, sem ela o período todo.</source>
        <translation>With --conciliacao --detalhe: the rows this cause adds up (%1); --dia is then a date of the period, without it the whole period.</translation>
    </message>
    <message>
        <source>--causa precisa de --conciliacao</source>
        <translation>--causa needs --conciliacao</translation>
    </message>
    <message>
        <source>--conciliacao não aceita --%1</source>
        <translation>--conciliacao does not take --%1</translation>
    </message>
    <message>
        <source>--conciliacao --detalhe precisa de --causa</source>
        <translation>--conciliacao --detalhe needs --causa</translation>
    </message>
    <message>
        <source>--causa: uma de %1, não %2</source>
        <translation>--causa: one of %1, not %2</translation>
    </message>
    <message>
        <source>--dia: %1 está fora do período, de %2 a %3</source>
        <translation>--dia: %1 is outside the period, from %2 to %3</translation>
    </message>
    <message>
        <source>Grava também o relatório como impresso nesta planilha: uma coluna por dia do período, as linhas na ordem impressa; sem --pdf, só ela e as outras saídas pedidas.</source>
        <translation>Also writes the report as printed to this spreadsheet: one column per day of the period, the lines in the printed order; without --pdf, only it and the other outputs asked for.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>O banco de dados %1 não existe.</source>
        <translation>The database %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 é uma pasta, não um banco de dados.</source>
        <translation>%1 is a folder, not a database.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados SQLite (%2).</source>
        <translation>The file %1 is not a SQLite database (%2).</translation>
    </message>
    <message>
        <source>Não é possível abrir o banco de dados %1: %2</source>
        <translation>Cannot open the database %1: %2</translation>
    </message>
    <message>
        <source>O banco de dados %1 está bloqueado por outro processo; tente de novo quando ele terminar.</source>
        <translation>The database %1 is locked by another process; try again when it has finished.</translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>InconsistenciaModel</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>LibraryEntry</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>LibrarySettings</name>
    <message>
        <source>O arquivo de configuração %1 não é um arquivo comum.</source>
        <translation>The settings file %1 is not a regular file.</translation>
    </message>
    <message>
        <source>O arquivo de configuração %1 deve ser legível somente pelo seu dono.</source>
        <translation>The settings file %1 must be readable by its owner only.</translation>
    </message>
</context>
<context>
    <name>ReplacementFile</name>
    <message>
        <source>a pasta não existe</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>o caminho passa por um arquivo</source>
        <translation>the path goes through a file</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Nenhum arquivo informado</source>
        <translation>No file given</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>nenhum nome temporário livre</source>
        <translation>no free temporary name</translation>
    </message>
    <message>
        <source>o arquivo já foi fechado</source>
        <translation>the file was already closed</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado até o fim (disco cheio?)</source>
        <translation>the file was not written to the end (disk full?)</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado até o fim</source>
        <translation>the file was not written to the end</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho permitido</source>
        <translation>the file exceeds the allowed size</translation>
    </message>
    <message>
        <source>o nome é longo demais</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>o leitor fechou a saída</source>
        <translation>the reader closed the output</translation>
    </message>
    <message>
        <source>erro de entrada e saída do disco</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>não é um arquivo comum (dispositivo, FIFO ou soquete) e não é substituído</source>
        <translation>is not a regular file (device, FIFO or socket) and is not replaced</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: o arquivo não foi gravado até o fim (disco cheio?); nenhum arquivo foi substituído.</source>
        <translation>Cannot write %1: the file was not written to the end (disk full?); no file was replaced.</translation>
    </message>
    <message>
        <source>%1 Já substituídos: %2.</source>
        <translation>%1 Already replaced: %2.</translation>
    </message>
</context>
<context>
    <name>ReportBatch</name>
    <message>
        <source>%1 é uma pasta, não um arquivo.</source>
        <translation>%1 is a folder, not a file.</translation>
    </message>
    <message>
        <source>A pasta de %1 não existe.</source>
        <translation>The folder of %1 does not exist.</translation>
    </message>
    <message>
        <source>O caminho de %1 passa por um arquivo, não por uma pasta.</source>
        <translation>The path of %1 goes through a file, not a folder.</translation>
    </message>
    <message>
        <source>Sem permissão de gravação na pasta de %1.</source>
        <translation>No permission to write in the folder of %1.</translation>
    </message>
    <message>
        <source>%1 é o banco de dados; o relatório vai para outro arquivo.</source>
        <translation>%1 is the database; the report goes to another file.</translation>
    </message>
    <message>
        <source>--pdf e --xlsx indicam o mesmo arquivo %1.</source>
        <translation>--pdf and --xlsx name the same file %1.</translation>
    </message>
    <message>
        <source>Duas saídas indicam o mesmo arquivo %1.</source>
        <translation>Two outputs name the same file %1.</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe; --overwrite o substitui.</source>
        <translation>The file %1 exists; --overwrite replaces it.</translation>
    </message>
    <message>
        <source>O arquivo %1 não foi gravado.</source>
        <translation>The file %1 was not written.</translation>
    </message>
    <message>
        <source>Empresa Local %1 não está na lista.</source>
        <translation>Local company %1 is not in the list.</translation>
    </message>
    <message>
        <source>%1 não é um arquivo comum (dispositivo, FIFO ou soquete); nada foi gravado.</source>
        <translation>%1 is not a regular file (device, FIFO or socket); nothing was written.</translation>
    </message>
    <message>
        <source>detalhe:</source>
        <translation>detail:</translation>
    </message>
    <message>
        <source>Quinzena %1 de %2</source>
        <translation>Fortnight %1 of %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
</context>
<context>
    <name>ReportExporter</name>
    <message>
        <source>O arquivo %1 não foi gravado: %2</source>
        <translation>The file %1 was not written: %2</translation>
    </message>
</context>
<context>
    <name>ReportQuery</name>
    <message>
        <source>detalhe:</source>
        <translation>detail:</translation>
    </message>
    <message>
        <source>O banco de dados %1 não existe.</source>
        <translation>The database %1 does not exist.</translation>
    </message>
    <message>
        <source>as linhas não foram todas gravadas na saída padrão: %1</source>
        <translation>not all rows were written to standard output: %1</translation>
    </message>
    <message>
        <source>a saída padrão não aceita mais linhas</source>
        <translation>standard output takes no more rows</translation>
    </message>
    <message>
        <source>Empresa (%1) não cadastrada!</source>
        <translation>Company (%1) not registered!</translation>
    </message>
</context>
<context>
    <name>SearchColumn</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
</context>
<context>
    <name>TF_DetalheMovimentos</name>
    <message>
        <source>Movimentos - %1</source>
        <translation>Movements - %1</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os movimentos</source>
        <translation>Print the movements</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Exportar os movimentos para uma planilha</source>
        <translation>Export the movements to a spreadsheet</translation>
    </message>
    <message>
        <source>%1 movimento(s)    Total: %2</source>
        <translation>%1 movement(s)    Total: %2</translation>
    </message>
    <message>
        <source>Dia no relatório</source>
        <translation>Day in the report</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Descrição do grupo</source>
        <translation>Group description</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Valor na conta</source>
        <translation>Amount in the account</translation>
    </message>
    <message>
        <source>Fator</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Movimentos</source>
        <translation>Movements</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the field&apos;s contents</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the field&apos;s start</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the field&apos;s end</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Find	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancel	Esc</translation>
    </message>
    <message>
        <source>Pesquisar	Enter</source>
        <translation>Search	Enter</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Find	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancel	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Find	Enter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Find	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancel	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Find	Enter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Find	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancel	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Find	Enter</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting inconsistencies</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
</context>
<context>
    <name>TF_RFluxoCaixaDiarioRealizado</name>
    <message>
        <source>C&amp;onciliação</source>
        <translation>Rec&amp;onciliation</translation>
    </message>
    <message>
        <source>Por que o saldo final de cada dia não é o saldo de abertura do dia seguinte</source>
        <translation>Why each day's final balance is not the next day's opening balance</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Gráfico do saldo final diário</source>
        <translation>Chart of the daily final balance</translation>
    </message>
    <message>
        <source>Relatório Fluxo de Caixa Realizado</source>
        <translation>Realized Cash Flow Report</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Local company</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Consulta ...</source>
        <translation>Look up ...</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Species</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base date</translation>
    </message>
    <message>
        <source> Visualiza Valores por Data</source>
        <translation> Show amounts by date</translation>
    </message>
    <message>
        <source>Opções de Impressão</source>
        <translation>Print options</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Relatório como impresso</source>
        <translation>Report as printed</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>U_Funcoes</name>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>talus::framework::PageViewer</name>
    <message>
        <source>Gerando página %1...</source>
        <translation>Making page %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2 - geração interrompida após %2 página(s)</source>
        <translation>Page %1 of %2 - stopped after %2 page(s)</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>talus::framework::PreviewFindBar</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Texto não encontrado</source>
        <translation>Text not found</translation>
    </message>
    <message>
        <source>Localizar:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Fechar (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
</context>
<context>
    <name>talus::framework::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>talus::framework::TF_Preview</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Parar a geração do relatório (Esc)</source>
        <translation>Stop making the report (Esc)</translation>
    </message>
    <message>
        <source> - a impressão começa quando a última página estiver pronta</source>
        <translation> - printing starts once the last page is ready</translation>
    </message>
    <message>
        <source>A geração do relatório foi interrompida: não há um relatório completo para imprimir.</source>
        <translation>Making the report was stopped: there is no complete report to print.</translation>
    </message>
</context>
<context>
    <name>talus::framework::ThumbnailModel</name>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>talus::reports::TF_RFluxoCaixaDiarioRealizado</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data inicial informada (%1) não existe.</source>
        <translation>ATTENTION: The start date given (%1) does not exist.</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data final informada (%1) não existe.</source>
        <translation>ATTENTION: The end date given (%1) does not exist.</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data base informada (%1) não existe.</source>
        <translation>ATTENTION: The base date given (%1) does not exist.</translation>
    </message>
</context>
<context>
    <name>talus::search::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_Conciliacao</name>
    <message>
        <source>Após a data base</source>
        <translation>After the base date</translation>
    </message>
    <message>
        <source>Outras empresas</source>
        <translation>Other companies</translation>
    </message>
    <message>
        <source>Outra empresa local</source>
        <translation>Another local company</translation>
    </message>
    <message>
        <source>Outras espécies</source>
        <translation>Other species</translation>
    </message>
    <message>
        <source>Sem item</source>
        <translation>No item</translation>
    </message>
    <message>
        <source>Itens fora do fluxo</source>
        <translation>Items outside the cash flow</translation>
    </message>
    <message>
        <source>Contas fora do bloco</source>
        <translation>Accounts outside the block</translation>
    </message>
    <message>
        <source>Liquidação diferente do movimento</source>
        <translation>Settlement other than the movement</translation>
    </message>
    <message>
        <source>Centavos de rateio</source>
        <translation>Allocation cents</translation>
    </message>
    <message>
        <source>Linhas descartadas</source>
        <translation>Dropped lines</translation>
    </message>
    <message>
        <source>Variação do índice</source>
        <translation>Index change</translation>
    </message>
    <message>
        <source>Saldo inconsistente no ERP</source>
        <translation>Inconsistent ERP balance</translation>
    </message>
    <message>
        <source>Não explicado</source>
        <translation>Unexplained</translation>
    </message>
    <message>
        <source>conta inativa</source>
        <translation>inactive account</translation>
    </message>
    <message>
        <source>conta fora do fluxo de caixa</source>
        <translation>account outside the cash flow</translation>
    </message>
    <message>
        <source>conta de empresa não escolhida ou não permitida</source>
        <translation>account of a company not chosen or not permitted</translation>
    </message>
    <message>
        <source>conta sem agência cadastrada</source>
        <translation>account without a registered branch</translation>
    </message>
    <message>
        <source>conta não cadastrada</source>
        <translation>account not registered</translation>
    </message>
    <message>
        <source>movimento após a data base</source>
        <translation>movement after the base date</translation>
    </message>
    <message>
        <source>sem data base</source>
        <translation>no base date</translation>
    </message>
    <message>
        <source>espécie de movimento não cadastrada</source>
        <translation>movement species not registered</translation>
    </message>
    <message>
        <source>espécie de movimento não escolhida</source>
        <translation>movement species not chosen</translation>
    </message>
    <message>
        <source>sem histórico bancário que o extrato leia</source>
        <translation>no bank history the statement reads</translation>
    </message>
    <message>
        <source>movimento de %1, liquidações de %2</source>
        <translation>movement of %1, settlements of %2</translation>
    </message>
    <message>
        <source>pagamento de %1 rateado com arredondamento por rateio</source>
        <translation>payment of %1 allocated, rounded per allocation</translation>
    </message>
    <message>
        <source>empresa não escolhida ou não permitida</source>
        <translation>company not chosen or not permitted</translation>
    </message>
    <message>
        <source>título de outra empresa local</source>
        <translation>title of another local company</translation>
    </message>
    <message>
        <source>valor não positivo</source>
        <translation>amount not positive</translation>
    </message>
    <message>
        <source>sem item</source>
        <translation>no item</translation>
    </message>
    <message>
        <source>item %1 fora do fluxo de caixa</source>
        <translation>item %1 outside the cash flow</translation>
    </message>
    <message>
        <source>índice de %1 a %2 sobre saldos de %3 e %4</source>
        <translation>index from %1 to %2 on balances of %3 and %4</translation>
    </message>
    <message>
        <source>saldo gravado %1; anterior %2 mais movimentos do dia %3 dá %4</source>
        <translation>stored balance %1; previous %2 plus the day&apos;s movements %3 gives %4</translation>
    </message>
    <message>
        <source>o que o relatório imprime para as linhas sem item (%1)</source>
        <translation>what the report prints for the lines without item (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Clique duas vezes para ver as linhas desta causa</source>
        <translation>Double-click to see this cause&apos;s rows</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Final balance</translation>
    </message>
    <message>
        <source>Abertura do dia seguinte</source>
        <translation>Next day&apos;s opening</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Conciliando os saldos...</source>
        <translation>Reconciling the balances...</translation>
    </message>
    <message>
        <source>Conciliação do Saldo Final de %1 a %2</source>
        <translation>Reconciliation of the final balance from %1 to %2</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Reconciliation</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>%1 dia(s), %2 com diferença, %3 com diferença não explicada. Clique duas vezes numa causa para ver as suas linhas.</source>
        <translation>%1 day(s), %2 with a difference, %3 with an unexplained difference. Double-click a cause to see its rows.</translation>
    </message>
    <message>
        <source>de %1 a %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Conciliação do Saldo Final</source>
        <translation>Reconciliation of the final balance</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Period: %1 to %2</translation>
    </message>
    <message>
        <source> - Empresas: %1</source>
        <translation> - Companies: %1</translation>
    </message>
</context>
<context>
    <name>CashFlowSheet</name>
    <message>
        <source>Fluxo de Caixa</source>
        <translation>Cash Flow</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
</TS>
