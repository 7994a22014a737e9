select talus.set_nls_parameters()
