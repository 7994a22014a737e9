select mensagem_erro(:1) mensagem
