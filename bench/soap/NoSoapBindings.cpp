// The module built without its fourteen SOAP binding modules: loading it registers nothing.
void registerAllSoapBindings() {}
