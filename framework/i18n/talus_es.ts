<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>Application</name>
    <message>
        <source>Exceção desconhecida</source>
        <translation>Excepción desconocida</translation>
    </message>
</context>
<context>
    <name>CashFlowChecks</name>
    <message>
        <source>ATENÇÃO: É necessário informar a data inicial</source>
        <translation>ATENCIÓN: Es necesario informar la fecha inicial</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário informar a data final</source>
        <translation>ATENCIÓN: Es necesario informar la fecha final</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data final deve ser maior ou igual a data inicial</source>
        <translation>ATENCIÓN: La fecha final debe ser mayor o igual a la fecha inicial</translation>
    </message>
    <message>
        <source>Espécie: &quot;%1&quot; não é um código numérico.</source>
        <translation>Especie: &quot;%1&quot; no es un código numérico.</translation>
    </message>
    <message>
        <source>Espécie inválida !</source>
        <translation>¡Especie no válida!</translation>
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
Entradas: %2
Salidas: %3
Movimiento: %4
Saldo Final: %5</translation>
    </message>
    <message>
        <source>Fluxo de Caixa Realizado - Saldo Final Diário</source>
        <translation>Flujo de Caja Realizado - Saldo Final Diario</translation>
    </message>
    <message>
        <source>Entradas</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Saídas</source>
        <translation>Salidas</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Saldo Final</translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico em %1</source>
        <translation>No fue posible grabar el gráfico en %1</translation>
    </message>
    <message>
        <source>Entradas da semana</source>
        <translation>Entradas de la semana</translation>
    </message>
    <message>
        <source>Saídas da semana</source>
        <translation>Salidas de la semana</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Período: %1 a %2</translation>
    </message>
    <message>
        <source> - Empresas: %1</source>
        <translation> - Empresas: %1</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico em %1: %2</source>
        <translation>No fue posible grabar el gráfico en %1: %2</translation>
    </message>
</context>
<context>
    <name>CashPositionWindow</name>
    <message>
        <source>Gráfico</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>Sal&amp;va</source>
        <translation>&amp;Guarda</translation>
    </message>
    <message>
        <source>Salvar o gráfico em PNG ou PDF</source>
        <translation>Guardar el gráfico en PNG o PDF</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--db: deixe a senha fora do texto de conexão; ela vem de PGPASSWORD ou do arquivo de senhas (PGPASSFILE, ~/.pgpass)</source>
        <translation>--db: deje la contraseña fuera del texto de conexión; viene de PGPASSWORD o del archivo de contraseñas (PGPASSFILE, ~/.pgpass)</translation>
    </message>
    <message>
        <source>--grafico: o arquivo deve terminar em .png ou .pdf: %1</source>
        <translation>--grafico: el archivo debe terminar en .png o .pdf: %1</translation>
    </message>
    <message>
        <source>Emite o relatório de fluxo de caixa realizado sem a sua janela, com as verificações e as mensagens do formulário (na saída de erros), e o grava em PDF e, se pedido, as suas linhas em XLSX. Código de saída 0 quando os arquivos foram gravados, 1 quando uma verificação falhou, não havia dados ou houve um erro, 2 para uma linha de comando errada.</source>
        <translation>Emite el informe de flujo de caja realizado sin su ventana, con las verificaciones y los mensajes del formulario (en la salida de errores), y lo graba en PDF y, si se pide, sus líneas en XLSX. Código de salida 0 cuando los archivos fueron grabados, 1 cuando una verificación falló, no había datos o hubo un error, 2 para una línea de comandos errónea.</translation>
    </message>
    <message>
        <source>Banco de dados do ERP: arquivo SQLite ou texto de conexão.</source>
        <translation>Base de datos del ERP: archivo SQLite o texto de conexión.</translation>
    </message>
    <message>
        <source>banco</source>
        <translation>base</translation>
    </message>
    <message>
        <source>A empresa atual da sessão.</source>
        <translation>La empresa actual de la sesión.</translation>
    </message>
    <message>
        <source>código</source>
        <translation>código</translation>
    </message>
    <message>
        <source>1 português, 2 espanhol, 3 inglês.</source>
        <translation>1 portugués, 2 español, 3 inglés.</translation>
    </message>
    <message>
        <source>número</source>
        <translation>número</translation>
    </message>
    <message>
        <source>Código da empresa local; 0 = todas.</source>
        <translation>Código de la empresa local; 0 = todas.</translation>
    </message>
    <message>
        <source>Uma linha da lista de empresas (repita para mais); nenhuma = todas as permitidas.</source>
        <translation>Una línea de la lista de empresas (repita para más); ninguna = todas las permitidas.</translation>
    </message>
    <message>
        <source>Código da espécie; 0 ou vazio = todas.</source>
        <translation>Código de la especie; 0 o vacío = todas.</translation>
    </message>
    <message>
        <source>Início do período (padrão: hoje).</source>
        <translation>Inicio del período (por omisión: hoy).</translation>
    </message>
    <message>
        <source>data</source>
        <translation>fecha</translation>
    </message>
    <message>
        <source>Fim do período (padrão: hoje + 30).</source>
        <translation>Fin del período (por omisión: hoy + 30).</translation>
    </message>
    <message>
        <source>Data base: os movimentos posteriores ficam de fora (padrão: hoje).</source>
        <translation>Fecha base: los movimientos posteriores quedan fuera (por omisión: hoy).</translation>
    </message>
    <message>
        <source>sintetico (padrão) ou analitico.</source>
        <translation>sintetico (por omisión) o analitico.</translation>
    </message>
    <message>
        <source>formato</source>
        <translation>formato</translation>
    </message>
    <message>
        <source>Imprime as quinze colunas de dias (sempre no analitico).</source>
        <translation>Imprime las quince columnas de días (siempre en analitico).</translation>
    </message>
    <message>
        <source>O PDF do relatório.</source>
        <translation>El PDF del informe.</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Grava também as linhas do relatório neste arquivo.</source>
        <translation>Graba también las líneas del informe en este archivo.</translation>
    </message>
    <message>
        <source>Desenha também o gráfico do saldo neste arquivo (.png ou .pdf).</source>
        <translation>Dibuja también el gráfico del saldo en este archivo (.png o .pdf).</translation>
    </message>
    <message>
        <source>Substitui os arquivos de saída que já existem.</source>
        <translation>Reemplaza los archivos de salida que ya existen.</translation>
    </message>
    <message>
        <source>--db e --pdf são obrigatórios</source>
        <translation>--db y --pdf son obligatorios</translation>
    </message>
    <message>
        <source>--formato: sintetico ou analitico, não %1</source>
        <translation>--formato: sintetico o analitico, no %1</translation>
    </message>
    <message>
        <source>--%1: não é um código: %2</source>
        <translation>--%1: no es un código: %2</translation>
    </message>
    <message>
        <source>Imprime os movimentos por trás de um valor da quinzena dada por --quinzena (escolhido por --dia, --tipo, --origem, --grupo, --item) em vez das linhas das consultas.</source>
        <translation>Imprime los movimientos detrás de un importe de la quincena dada por --quinzena (elegido por --dia, --tipo, --origem, --grupo, --item) en lugar de las líneas de las consultas.</translation>
    </message>
    <message>
        <source>Com --detalhe: a coluna do dia, 1..%1, ou total (padrão).</source>
        <translation>Con --detalhe: la columna del día, 1..%1, o total (por omisión).</translation>
    </message>
    <message>
        <source>coluna</source>
        <translation>columna</translation>
    </message>
    <message>
        <source>Com --detalhe: o tipo (Entradas, Saídas, ...); nenhum = todos.</source>
        <translation>Con --detalhe: el tipo (Entradas, Saídas, ...); ninguno = todos.</translation>
    </message>
    <message>
        <source>tipo</source>
        <translation>tipo</translation>
    </message>
    <message>
        <source>Com --detalhe: o rótulo da origem; nenhum = todas.</source>
        <translation>Con --detalhe: la etiqueta del origen; ninguna = todos.</translation>
    </message>
    <message>
        <source>origem</source>
        <translation>origen</translation>
    </message>
    <message>
        <source>Com --detalhe: o código do grupo de itens; nenhum = todos.</source>
        <translation>Con --detalhe: el código del grupo de ítems; ninguno = todos.</translation>
    </message>
    <message>
        <source>Com --detalhe: o código do item do fluxo; nenhum = todos.</source>
        <translation>Con --detalhe: el código del ítem del flujo; ninguno = todos.</translation>
    </message>
    <message>
        <source>Com --detalhe: o saldo final, com os saldos iniciais das contas listados junto dos movimentos.</source>
        <translation>Con --detalhe: el saldo final, con los saldos iniciales de las cuentas listados junto a los movimientos.</translation>
    </message>
    <message>
        <source>Com --detalhe: o saldo do bloco de bancos (a sua linha de total, ou a linha de uma conta com --conta): o saldo antes do período e os movimentos até o dia, vezes o índice.</source>
        <translation>Con --detalhe: el saldo del bloque de bancos (su línea de total, o la línea de una cuenta con --conta): el saldo antes del período y los movimientos hasta el día, por el índice.</translation>
    </message>
    <message>
        <source>Com --banco: o número da conta como o bloco o imprime.</source>
        <translation>Con --banco: el número de la cuenta como lo imprime el bloque.</translation>
    </message>
    <message>
        <source>--%1 precisa de --detalhe</source>
        <translation>--%1 necesita --detalhe</translation>
    </message>
    <message>
        <source>--detalhe precisa de --quinzena</source>
        <translation>--detalhe necesita --quinzena</translation>
    </message>
    <message>
        <source>--dia: de 1 a %1 ou total, não %2</source>
        <translation>--dia: de 1 a %1 o total, no %2</translation>
    </message>
    <message>
        <source>--conta precisa de --banco</source>
        <translation>--conta necesita --banco</translation>
    </message>
    <message>
        <source>--banco não aceita --%1</source>
        <translation>--banco no acepta --%1</translation>
    </message>
    <message>
        <source>Executa as consultas do relatório de fluxo de caixa realizado e imprime as suas linhas em CSV: Q_Relatorio e, com --quinzena, também Q_Saldo e Q_SaldoFinal dessa quinzena, cada uma com uma linha de cabeçalho, separadas por uma linha vazia.</source>
        <translation>Ejecuta las consultas del informe de flujo de caja realizado e imprime sus líneas en CSV: Q_Relatorio y, con --quinzena, también Q_Saldo y Q_SaldoFinal de esa quincena, cada una con una línea de encabezado, separadas por una línea vacía.</translation>
    </message>
    <message>
        <source>Uma empresa da lista (repita para mais); nenhuma = todas as permitidas.</source>
        <translation>Una empresa de la lista (repita para más); ninguna = todas las permitidas.</translation>
    </message>
    <message>
        <source>1 = só as empresas da lista, 0 = todas as permitidas (padrão: 1 quando há empresas na lista).</source>
        <translation>1 = solo las empresas de la lista, 0 = todas las permitidas (por omisión: 1 cuando hay empresas en la lista).</translation>
    </message>
    <message>
        <source>Início do período.</source>
        <translation>Inicio del período.</translation>
    </message>
    <message>
        <source>Fim do período.</source>
        <translation>Fin del período.</translation>
    </message>
    <message>
        <source>Data base: os movimentos posteriores ficam de fora.</source>
        <translation>Fecha base: los movimientos posteriores quedan fuera.</translation>
    </message>
    <message>
        <source>Imprime também Q_Saldo e Q_SaldoFinal desta quinzena (0 = a primeira).</source>
        <translation>Imprime también Q_Saldo y Q_SaldoFinal de esta quincena (0 = la primera).</translation>
    </message>
    <message>
        <source>Imprime só Q_Relatorio, Q_Saldo ou Q_SaldoFinal.</source>
        <translation>Imprime solo Q_Relatorio, Q_Saldo o Q_SaldoFinal.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>--codigo-empresa: 0 ou 1, não %1</source>
        <translation>--codigo-empresa: 0 o 1, no %1</translation>
    </message>
    <message>
        <source>--fim é anterior a --inicio</source>
        <translation>--fim es anterior a --inicio</translation>
    </message>
    <message>
        <source>--quinzena: de 0 a %1 neste período, não %2</source>
        <translation>--quinzena: de 0 a %1 en este período, no %2</translation>
    </message>
    <message>
        <source>--only: um de %1, não %2</source>
        <translation>--only: uno de %1, no %2</translation>
    </message>
    <message>
        <source>--only %1 precisa de --quinzena</source>
        <translation>--only %1 necesita --quinzena</translation>
    </message>
    <message>
        <source>Opção desconhecida &apos;%1&apos;.</source>
        <translation>Opción desconocida &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Opções desconhecidas: %1.</source>
        <translation>Opciones desconocidas: %1.</translation>
    </message>
    <message>
        <source>A opção &apos;%1&apos; não leva valor.</source>
        <translation>La opción &apos;%1&apos; no lleva valor.</translation>
    </message>
    <message>
        <source>Falta o valor depois de &apos;%1&apos;.</source>
        <translation>Falta el valor después de &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--%1: não é um número: %2</source>
        <translation>--%1: no es un número: %2</translation>
    </message>
    <message>
        <source>--%1: fora do intervalo (%2 a %3): %4</source>
        <translation>--%1: fuera del intervalo (%2 a %3): %4</translation>
    </message>
    <message>
        <source>--%1: não é uma data (aaaa-mm-dd ou dd/mm/aaaa): %2</source>
        <translation>--%1: no es una fecha (aaaa-mm-dd o dd/mm/aaaa): %2</translation>
    </message>
    <message>
        <source>argumento inesperado: %1</source>
        <translation>argumento inesperado: %1</translation>
    </message>
    <message>
        <source>--%1 é obrigatório</source>
        <translation>--%1 es obligatorio</translation>
    </message>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>--conciliacao: o arquivo deve terminar em .xlsx ou .pdf: %1</source>
        <translation>--conciliacao: el archivo debe terminar en .xlsx o .pdf: %1</translation>
    </message>
    <message>
        <source>Grava também a conciliação do saldo final, dia a dia e por causa, neste arquivo (.xlsx ou .pdf); sem --pdf, só ela e as outras saídas pedidas.</source>
        <translation>Graba también la conciliación del saldo final, día a día y por causa, en este archivo (.xlsx o .pdf); sin --pdf, solo ella y las otras salidas pedidas.</translation>
    </message>
    <message>
        <source>Imprime a conciliação do saldo final em vez das linhas das consultas: uma linha por dia, o saldo final, a abertura do dia seguinte, a diferença, uma coluna por causa e o não explicado.</source>
        <translation>Imprime la conciliación del saldo final en lugar de las líneas de las consultas: una línea por día, el saldo final, la apertura del día siguiente, la diferencia, una columna por causa y lo no explicado.</translation>
    </message>
    <message>
        <source>Com --conciliacao --detalhe: as linhas que esta causa soma (%1); --dia é então uma data do período, sem ela o período todo.</source>
        <translation>Con --conciliacao --detalhe: las líneas que esta causa suma (%1); --dia es entonces una fecha del período, sin ella el período entero.</translation>
    </message>
    <message>
        <source>--causa precisa de --conciliacao</source>
        <translation>--causa necesita --conciliacao</translation>
    </message>
    <message>
        <source>--conciliacao não aceita --%1</source>
        <translation>--conciliacao no acepta --%1</translation>
    </message>
    <message>
        <source>--conciliacao --detalhe precisa de --causa</source>
        <translation>--conciliacao --detalhe necesita --causa</translation>
    </message>
    <message>
        <source>--causa: uma de %1, não %2</source>
        <translation>--causa: una de %1, no %2</translation>
    </message>
    <message>
        <source>--dia: %1 está fora do período, de %2 a %3</source>
        <translation>--dia: %1 está fuera del período, del %2 al %3</translation>
    </message>
    <message>
        <source>Grava também o relatório como impresso nesta planilha: uma coluna por dia do período, as linhas na ordem impressa; sem --pdf, só ela e as outras saídas pedidas.</source>
        <translation>Graba también el informe como impreso en esta planilla: una columna por día del período, las líneas en el orden impreso; sin --pdf, solo ella y las otras salidas pedidas.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>O banco de dados %1 não existe.</source>
        <translation>La base de datos %1 no existe.</translation>
    </message>
    <message>
        <source>%1 é uma pasta, não um banco de dados.</source>
        <translation>%1 es una carpeta, no una base de datos.</translation>
    </message>
    <message>
        <source>O arquivo %1 não é um banco de dados SQLite (%2).</source>
        <translation>El archivo %1 no es una base de datos SQLite (%2).</translation>
    </message>
    <message>
        <source>Não é possível abrir o banco de dados %1: %2</source>
        <translation>No es posible abrir la base de datos %1: %2</translation>
    </message>
    <message>
        <source>O banco de dados %1 está bloqueado por outro processo; tente de novo quando ele terminar.</source>
        <translation>La base de datos %1 está bloqueada por otro proceso; inténtelo de nuevo cuando termine.</translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>LibraryEntry</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
</context>
<context>
    <name>LibrarySettings</name>
    <message>
        <source>O arquivo de configuração %1 não é um arquivo comum.</source>
        <translation>El archivo de configuración %1 no es un archivo común.</translation>
    </message>
    <message>
        <source>O arquivo de configuração %1 deve ser legível somente pelo seu dono.</source>
        <translation>El archivo de configuración %1 debe ser legible solo por su dueño.</translation>
    </message>
</context>
<context>
    <name>ReplacementFile</name>
    <message>
        <source>a pasta não existe</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <source>o caminho passa por um arquivo</source>
        <translation>la ruta pasa por un archivo</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>sin permiso de escritura</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>o disco está cheio</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: %2</source>
        <translation>No es posible grabar %1: %2</translation>
    </message>
    <message>
        <source>Nenhum arquivo informado</source>
        <translation>Ningún archivo informado</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>nenhum nome temporário livre</source>
        <translation>ningún nombre temporal libre</translation>
    </message>
    <message>
        <source>o arquivo já foi fechado</source>
        <translation>el archivo ya fue cerrado</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado até o fim (disco cheio?)</source>
        <translation>el archivo no fue grabado hasta el final (¿disco lleno?)</translation>
    </message>
    <message>
        <source>o arquivo não foi gravado até o fim</source>
        <translation>el archivo no fue grabado hasta el final</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho permitido</source>
        <translation>el archivo supera el tamaño permitido</translation>
    </message>
    <message>
        <source>o nome é longo demais</source>
        <translation>el nombre es demasiado largo</translation>
    </message>
    <message>
        <source>o leitor fechou a saída</source>
        <translation>el lector cerró la salida</translation>
    </message>
    <message>
        <source>erro de entrada e saída do disco</source>
        <translation>error de entrada y salida del disco</translation>
    </message>
    <message>
        <source>não é um arquivo comum (dispositivo, FIFO ou soquete) e não é substituído</source>
        <translation>no es un archivo común (dispositivo, FIFO o socket) y no se reemplaza</translation>
    </message>
    <message>
        <source>Não é possível gravar %1: o arquivo não foi gravado até o fim (disco cheio?); nenhum arquivo foi substituído.</source>
        <translation>No es posible grabar %1: el archivo no fue grabado hasta el final (¿disco lleno?); ningún archivo fue reemplazado.</translation>
    </message>
    <message>
        <source>%1 Já substituídos: %2.</source>
        <translation>%1 Ya reemplazados: %2.</translation>
    </message>
</context>
<context>
    <name>ReportBatch</name>
    <message>
        <source>%1 é uma pasta, não um arquivo.</source>
        <translation>%1 es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>A pasta de %1 não existe.</source>
        <translation>La carpeta de %1 no existe.</translation>
    </message>
    <message>
        <source>O caminho de %1 passa por um arquivo, não por uma pasta.</source>
        <translation>La ruta de %1 pasa por un archivo, no por una carpeta.</translation>
    </message>
    <message>
        <source>Sem permissão de gravação na pasta de %1.</source>
        <translation>Sin permiso de escritura en la carpeta de %1.</translation>
    </message>
    <message>
        <source>%1 é o banco de dados; o relatório vai para outro arquivo.</source>
        <translation>%1 es la base de datos; el informe va a otro archivo.</translation>
    </message>
    <message>
        <source>--pdf e --xlsx indicam o mesmo arquivo %1.</source>
        <translation>--pdf y --xlsx indican el mismo archivo %1.</translation>
    </message>
    <message>
        <source>Duas saídas indicam o mesmo arquivo %1.</source>
        <translation>Dos salidas indican el mismo archivo %1.</translation>
    </message>
    <message>
        <source>O arquivo %1 já existe; --overwrite o substitui.</source>
        <translation>El archivo %1 ya existe; --overwrite lo reemplaza.</translation>
    </message>
    <message>
        <source>O arquivo %1 não foi gravado.</source>
        <translation>El archivo %1 no fue grabado.</translation>
    </message>
    <message>
        <source>Empresa Local %1 não está na lista.</source>
        <translation>La Empresa Local %1 no está en la lista.</translation>
    </message>
    <message>
        <source>%1 não é um arquivo comum (dispositivo, FIFO ou soquete); nada foi gravado.</source>
        <translation>%1 no es un archivo común (dispositivo, FIFO o socket); no se grabó nada.</translation>
    </message>
    <message>
        <source>detalhe:</source>
        <translation>detalle:</translation>
    </message>
    <message>
        <source>Quinzena %1 de %2</source>
        <translation>Quincena %1 de %2</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
</context>
<context>
    <name>ReportExporter</name>
    <message>
        <source>O arquivo %1 não foi gravado: %2</source>
        <translation>El archivo %1 no fue grabado: %2</translation>
    </message>
</context>
<context>
    <name>ReportQuery</name>
    <message>
        <source>detalhe:</source>
        <translation>detalle:</translation>
    </message>
    <message>
        <source>O banco de dados %1 não existe.</source>
        <translation>La base de datos %1 no existe.</translation>
    </message>
    <message>
        <source>as linhas não foram todas gravadas na saída padrão: %1</source>
        <translation>no todas las líneas fueron grabadas en la salida estándar: %1</translation>
    </message>
    <message>
        <source>a saída padrão não aceita mais linhas</source>
        <translation>la salida estándar no acepta más líneas</translation>
    </message>
    <message>
        <source>Empresa (%1) não cadastrada!</source>
        <translation>¡Empresa (%1) no registrada!</translation>
    </message>
</context>
<context>
    <name>SearchColumn</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
</context>
<context>
    <name>TF_DetalheMovimentos</name>
    <message>
        <source>Movimentos - %1</source>
        <translation>Movimientos - %1</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os movimentos</source>
        <translation>Imprimir los movimientos</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>Exportar os movimentos para uma planilha</source>
        <translation>Exportar los movimientos a una hoja de cálculo</translation>
    </message>
    <message>
        <source>%1 movimento(s)    Total: %2</source>
        <translation>%1 movimiento(s)    Total: %2</translation>
    </message>
    <message>
        <source>Dia no relatório</source>
        <translation>Día en el informe</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Descrição do grupo</source>
        <translation>Descripción del grupo</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Ítem</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Valor na conta</source>
        <translation>Importe en la cuenta</translation>
    </message>
    <message>
        <source>Fator</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>Movimento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Movimentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Buscar	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancela	Esc</translation>
    </message>
    <message>
        <source>Pesquisar	Enter</source>
        <translation>Buscar	Enter</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Buscar	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancela	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Buscar	Enter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Buscar	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancela	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Buscar	Enter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>&amp;Localizar	F3</source>
        <translation>&amp;Buscar	F3</translation>
    </message>
    <message>
        <source>OK	Enter</source>
        <translation>OK	Enter</translation>
    </message>
    <message>
        <source>Cancela	Esc</source>
        <translation>Cancela	Esc</translation>
    </message>
    <message>
        <source>Localizar	Enter</source>
        <translation>Buscar	Enter</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias contables</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
</context>
<context>
    <name>TF_RFluxoCaixaDiarioRealizado</name>
    <message>
        <source>C&amp;onciliação</source>
        <translation>C&amp;onciliación</translation>
    </message>
    <message>
        <source>Por que o saldo final de cada dia não é o saldo de abertura do dia seguinte</source>
        <translation>Por qué el saldo final de cada día no es el saldo de apertura del día siguiente</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Gráfico do saldo final diário</source>
        <translation>Gráfico del saldo final diario</translation>
    </message>
    <message>
        <source>Relatório Fluxo de Caixa Realizado</source>
        <translation>Informe Flujo de Caja Realizado</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Empresa local</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Consulta ...</source>
        <translation>Consulta ...</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha base</translation>
    </message>
    <message>
        <source> Visualiza Valores por Data</source>
        <translation> Ver importes por fecha</translation>
    </message>
    <message>
        <source>Opções de Impressão</source>
        <translation>Opciones de impresión</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Relatório como impresso</source>
        <translation>Informe como impreso</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se indicó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierre la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>U_Funcoes</name>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato no válido!</translation>
    </message>
</context>
<context>
    <name>talus::framework::PageViewer</name>
    <message>
        <source>Gerando página %1...</source>
        <translation>Generando la página %1...</translation>
    </message>
    <message>
        <source>Página %1 de %2 - geração interrompida após %2 página(s)</source>
        <translation>Página %1 de %2 - generación interrumpida tras %2 página(s)</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>talus::framework::PreviewFindBar</name>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Texto não encontrado</source>
        <translation>Texto no encontrado</translation>
    </message>
    <message>
        <source>Localizar:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Coincidencia anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Coincidencia siguiente (F3)</translation>
    </message>
    <message>
        <source>Fechar (Esc)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
</context>
<context>
    <name>talus::framework::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>talus::framework::TF_Preview</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Parar a geração do relatório (Esc)</source>
        <translation>Detener la generación del informe (Esc)</translation>
    </message>
    <message>
        <source> - a impressão começa quando a última página estiver pronta</source>
        <translation> - la impresión empieza cuando la última página esté lista</translation>
    </message>
    <message>
        <source>A geração do relatório foi interrompida: não há um relatório completo para imprimir.</source>
        <translation>La generación del informe fue interrumpida: no hay un informe completo para imprimir.</translation>
    </message>
</context>
<context>
    <name>talus::framework::ThumbnailModel</name>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
</context>
<context>
    <name>talus::reports::TF_RFluxoCaixaDiarioRealizado</name>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data inicial informada (%1) não existe.</source>
        <translation>ATENCIÓN: La fecha inicial informada (%1) no existe.</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data final informada (%1) não existe.</source>
        <translation>ATENCIÓN: La fecha final informada (%1) no existe.</translation>
    </message>
    <message>
        <source>ATENÇÃO: A data base informada (%1) não existe.</source>
        <translation>ATENCIÓN: La fecha base informada (%1) no existe.</translation>
    </message>
</context>
<context>
    <name>talus::search::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>TF_Conciliacao</name>
    <message>
        <source>Após a data base</source>
        <translation>Después de la fecha base</translation>
    </message>
    <message>
        <source>Outras empresas</source>
        <translation>Otras empresas</translation>
    </message>
    <message>
        <source>Outra empresa local</source>
        <translation>Otra empresa local</translation>
    </message>
    <message>
        <source>Outras espécies</source>
        <translation>Otras especies</translation>
    </message>
    <message>
        <source>Sem item</source>
        <translation>Sin ítem</translation>
    </message>
    <message>
        <source>Itens fora do fluxo</source>
        <translation>Ítems fuera del flujo</translation>
    </message>
    <message>
        <source>Contas fora do bloco</source>
        <translation>Cuentas fuera del bloque</translation>
    </message>
    <message>
        <source>Liquidação diferente do movimento</source>
        <translation>Liquidación distinta del movimiento</translation>
    </message>
    <message>
        <source>Centavos de rateio</source>
        <translation>Centavos de prorrateo</translation>
    </message>
    <message>
        <source>Linhas descartadas</source>
        <translation>Líneas descartadas</translation>
    </message>
    <message>
        <source>Variação do índice</source>
        <translation>Variación del índice</translation>
    </message>
    <message>
        <source>Saldo inconsistente no ERP</source>
        <translation>Saldo inconsistente en el ERP</translation>
    </message>
    <message>
        <source>Não explicado</source>
        <translation>No explicado</translation>
    </message>
    <message>
        <source>conta inativa</source>
        <translation>cuenta inactiva</translation>
    </message>
    <message>
        <source>conta fora do fluxo de caixa</source>
        <translation>cuenta fuera del flujo de caja</translation>
    </message>
    <message>
        <source>conta de empresa não escolhida ou não permitida</source>
        <translation>cuenta de empresa no elegida o no permitida</translation>
    </message>
    <message>
        <source>conta sem agência cadastrada</source>
        <translation>cuenta sin agencia registrada</translation>
    </message>
    <message>
        <source>conta não cadastrada</source>
        <translation>cuenta no registrada</translation>
    </message>
    <message>
        <source>movimento após a data base</source>
        <translation>movimiento después de la fecha base</translation>
    </message>
    <message>
        <source>sem data base</source>
        <translation>sin fecha base</translation>
    </message>
    <message>
        <source>espécie de movimento não cadastrada</source>
        <translation>especie de movimiento no registrada</translation>
    </message>
    <message>
        <source>espécie de movimento não escolhida</source>
        <translation>especie de movimiento no elegida</translation>
    </message>
    <message>
        <source>sem histórico bancário que o extrato leia</source>
        <translation>sin histórico bancario que el extracto lea</translation>
    </message>
    <message>
        <source>movimento de %1, liquidações de %2</source>
        <translation>movimiento de %1, liquidaciones de %2</translation>
    </message>
    <message>
        <source>pagamento de %1 rateado com arredondamento por rateio</source>
        <translation>pago de %1 prorrateado con redondeo por prorrateo</translation>
    </message>
    <message>
        <source>empresa não escolhida ou não permitida</source>
        <translation>empresa no elegida o no permitida</translation>
    </message>
    <message>
        <source>título de outra empresa local</source>
        <translation>título de otra empresa local</translation>
    </message>
    <message>
        <source>valor não positivo</source>
        <translation>valor no positivo</translation>
    </message>
    <message>
        <source>sem item</source>
        <translation>sin ítem</translation>
    </message>
    <message>
        <source>item %1 fora do fluxo de caixa</source>
        <translation>ítem %1 fuera del flujo de caja</translation>
    </message>
    <message>
        <source>índice de %1 a %2 sobre saldos de %3 e %4</source>
        <translation>índice de %1 a %2 sobre saldos de %3 y %4</translation>
    </message>
    <message>
        <source>saldo gravado %1; anterior %2 mais movimentos do dia %3 dá %4</source>
        <translation>saldo grabado %1; anterior %2 más movimientos del día %3 da %4</translation>
    </message>
    <message>
        <source>o que o relatório imprime para as linhas sem item (%1)</source>
        <translation>lo que el informe imprime para las líneas sin ítem (%1)</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Clique duas vezes para ver as linhas desta causa</source>
        <translation>Haga doble clic para ver las líneas de esta causa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Saldo Final</translation>
    </message>
    <message>
        <source>Abertura do dia seguinte</source>
        <translation>Apertura del día siguiente</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Conciliando os saldos...</source>
        <translation>Conciliando los saldos...</translation>
    </message>
    <message>
        <source>Conciliação do Saldo Final de %1 a %2</source>
        <translation>Conciliación del Saldo Final del %1 al %2</translation>
    </message>
    <message>
        <source>Conciliação</source>
        <translation>Conciliación</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>%1 dia(s), %2 com diferença, %3 com diferença não explicada. Clique duas vezes numa causa para ver as suas linhas.</source>
        <translation>%1 día(s), %2 con diferencia, %3 con diferencia no explicada. Haga doble clic en una causa para ver sus líneas.</translation>
    </message>
    <message>
        <source>de %1 a %2</source>
        <translation>del %1 al %2</translation>
    </message>
    <message>
        <source>Conciliação do Saldo Final</source>
        <translation>Conciliación del Saldo Final</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Período: %1 a %2</translation>
    </message>
    <message>
        <source> - Empresas: %1</source>
        <translation> - Empresas: %1</translation>
    </message>
</context>
<context>
    <name>CashFlowSheet</name>
    <message>
        <source>Fluxo de Caixa</source>
        <translation>Flujo de Caja</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
</TS>
