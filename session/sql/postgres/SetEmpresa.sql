select talus.pkg_talus_set_empresa(:empresa)
