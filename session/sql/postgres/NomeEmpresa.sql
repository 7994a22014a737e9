select RAZAO_SOCIAL NOME from TALUS_FIS.EMPRESA WHERE Codigo_Empresa=CAST(:empresa AS numeric)
