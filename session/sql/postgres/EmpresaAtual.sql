select talus.pkg_talus_get_empresa() EMPRESA
