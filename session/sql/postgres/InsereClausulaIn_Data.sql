INSERT INTO TALUS.CLAUSULA_IN ( CHAVE , 
DATA )
-- dd/mm/yyyy[ hh:nn:ss], as the library writes dates
VALUES ( :CHAVE , CASE WHEN length(:DADOS) > 10 THEN to_timestamp(:DADOS, 'DD/MM/YYYY HH24:MI:SS')::timestamp ELSE to_date(:DADOS, 'DD/MM/YYYY') END )
