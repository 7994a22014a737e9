INSERT INTO TALUS.CLAUSULA_IN ( CHAVE , 
DATA )
-- dd/mm/yyyy[ hh:nn:ss] to the ISO text dates are kept in
VALUES ( :CHAVE , substr(:DADOS, 7, 4) || '-' || substr(:DADOS, 4, 2) || '-' || substr(:DADOS, 1, 2) || substr(:DADOS, 11) )
