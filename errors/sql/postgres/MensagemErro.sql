select talus.pkg_erro_mensagem_erro(:1) mensagem
